#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;

// The row of a dialog's two buttons, at its right: btnOk with acceptText (the
// default button) runs the dialog's accept(), which dialogs override with
// their checks; btnCancel "Отмена" rejects.
QHBoxLayout *AcceptCancelButtons(QDialog *dialog, const QString &acceptText);
