#pragma once
// Where a dialog appears: centred on the window it belongs to, wherever the
// learner has moved that window. Compositors that place windows themselves
// (Wayland) ignore the request; their placement of a transient window is the
// same idea.
class QWidget;

namespace orvanta {

void CentreOver(QWidget& dialog, const QWidget& owner);

}  // namespace orvanta
