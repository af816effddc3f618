#pragma once
// The files of a lesson tree that the player opens, relative to the tree.
#include <QString>
#include <QStringList>

namespace orvanta::lesson_tree {

inline const QString kCatalogue = QStringLiteral("data/data.mdb");
inline const QString kSettings = QStringLiteral("setting/system.ini");
inline const QString kIntroMovie = QStringLiteral("movie/head.swf");
inline const QString kIntroProgram = QStringLiteral("magazine/入门基础.exe");
inline const QStringList kInstallers = {QStringLiteral("flashplayer1.exe"), QStringLiteral("flashplayer2.exe")};
inline const QStringList kCues = {QStringLiteral("music/Clique.wav"), QStringLiteral("music/wrong.wav"),
                                  QStringLiteral("music/click.wav")};

// The course played when the settings file holds none (folder, lesson-text
// and word page counts).
inline const QString kDefaultFolder = QStringLiteral("1");
inline const QString kDefaultTextPages = QStringLiteral("1");
inline const QString kDefaultWordPages = QStringLiteral("1");

}  // namespace orvanta::lesson_tree
