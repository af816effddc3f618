// The key table: one command a key, the README's key table equal to it, and
// the rules every key shares, shown on the study keys.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <set>
#include <stdexcept>
#include <tuple>

#include "windows/keys/key_dispatch.h"

namespace orvanta {
namespace {

TEST(KeyTableTest, NoKeyIsBoundTwice) {
  const auto bindings = KeyBindings();
  for (std::size_t i = 0; i < bindings.size(); ++i)
    for (std::size_t j = i + 1; j < bindings.size(); ++j)
      for (const bool shift : {false, true})
        EXPECT_FALSE(Matches(bindings[i], bindings[i].key, shift) && Matches(bindings[j], bindings[i].key, shift))
            << "rows " << i << " and " << j << " both bind key " << bindings[i].key << (shift ? " with Shift" : "");
}

// A key of the README's table: the Qt key, whether Shift is held, where its
// command acts.
using ReadmeKey = std::tuple<int, bool, Pages>;

std::set<ReadmeKey> BoundKeys() {
  std::set<ReadmeKey> keys;
  for (const KeyBinding& binding : KeyBindings())
    keys.emplace(binding.key, binding.shift == Shift::With, binding.pages);
  return keys;
}

Pages PagesNamed(const QString& name) {
  if (name == "every page") return Pages::Every;
  if (name == "lesson-text and word pages") return Pages::TextAndWords;
  if (name == "lesson-text, word and full-text pages") return Pages::TextWordsAndFullText;
  throw std::runtime_error("README: no such pages: " + name.toStdString());
}

// The Qt keys a name of the README stands for.
std::vector<int> KeysNamed(const QString& name) {
  if (name == "→") return {Qt::Key_Right};
  if (name == "←") return {Qt::Key_Left};
  if (name == "Page Down") return {Qt::Key_PageDown};
  if (name == "Page Up") return {Qt::Key_PageUp};
  if (name == "Space") return {Qt::Key_Space};
  if (name == "Home") return {Qt::Key_Home};
  if (name == "F11") return {Qt::Key_F11};
  if (name == "Esc") return {Qt::Key_Escape};
  if (name == "Enter") return {Qt::Key_Return, Qt::Key_Enter};
  if (name.size() == 1) return {name.at(0).toUpper().unicode()};
  throw std::runtime_error("README: no such key: " + name.toStdString());
}

// The keys of the rows of the table under "## Keys": "| Key | Pages | Does |",
// several keys of a row parted by " or " and ", ".
std::set<ReadmeKey> ReadmeKeys() {
  QFile file(ORVANTA_README_FILE);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " ORVANTA_README_FILE);
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  qsizetype at = lines.indexOf("## Keys");
  if (at < 0) throw std::runtime_error("README: no section Keys");
  while (at < lines.size() && !lines[at].startsWith('|')) ++at;
  std::set<ReadmeKey> keys;
  for (at += 2; at < lines.size() && lines[at].startsWith('|'); ++at) {
    const QStringList cells = lines[at].split('|');
    if (cells.size() != 5) throw std::runtime_error("README: a key row has three cells: " + lines[at].toStdString());
    const Pages pages = PagesNamed(cells[2].trimmed());
    for (QString name : cells[1].trimmed().split(QRegularExpression(" or |, "))) {
      const bool shift = name.startsWith("Shift+");
      if (shift) name.remove(0, 6);
      for (const int key : KeysNamed(name)) keys.emplace(key, shift, pages);
    }
  }
  return keys;
}

TEST(KeyTableTest, ReadmeKeyTableListsTheBoundKeys) {
  EXPECT_EQ(ReadmeKeys(), BoundKeys());
}

// The study keys, through the rules every key shares.
struct StudyWindow {
  bool enabled = true;
  QStringList log;

  KeyDispatch Make() {
    KeyDispatch keys({.WindowEnabled = [this] { return enabled; }, .PageLoading = [] { return false; }});
    keys.Handle(KeyCommand::Grade, [this](const KeyBinding& binding) {
      log << QString("grade %1").arg(static_cast<int>(std::get<study::Grade>(binding.argument)));
      return true;
    });
    keys.Handle(KeyCommand::Review, [this](const KeyBinding&) {
      log << "review";
      return true;
    });
    return keys;
  }
};

TEST(KeyDispatchTest, StudyKeysFollowTheSharedRules) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool enabled;
    const char* does;
    bool taken;
  } cases[] = {
      {Qt::Key_1, {}, false, true, "grade 1", true},
      {Qt::Key_4, {}, false, true, "grade 4", true},
      {Qt::Key_R, Qt::ShiftModifier, false, true, "review", true},
      // Held down, a key grades once.
      {Qt::Key_3, {}, true, true, "", true},
      // While a dialog is open the study keys are taken and do nothing.
      {Qt::Key_3, {}, false, false, "", true},
      {Qt::Key_3, Qt::ControlModifier, false, true, "", false},
      // No handler is registered for the log here.
      {Qt::Key_L, {}, false, true, "", false},
  };
  for (const auto& press : cases) {
    SCOPED_TRACE(QString("key %1 modifiers %2 repeat %3 enabled %4")
                     .arg(press.key)
                     .arg(press.modifiers.toInt())
                     .arg(press.autoRepeat)
                     .arg(press.enabled)
                     .toStdString());
    StudyWindow window;
    window.enabled = press.enabled;
    KeyDispatch keys = window.Make();
    EXPECT_EQ(keys.Press(press.key, press.modifiers, press.autoRepeat), press.taken);
    EXPECT_EQ(window.log.join(", ").toStdString(), press.does);
  }
}

TEST(KeyDispatchTest, ACommandHasOneHandler) {
  StudyWindow window;
  KeyDispatch keys = window.Make();
  EXPECT_THROW(keys.Handle(KeyCommand::Review, [](const KeyBinding&) { return true; }), std::logic_error);
}

}  // namespace
}  // namespace orvanta
