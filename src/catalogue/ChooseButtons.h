#pragma once

class QDialog;
class QHBoxLayout;
class QWidget;

// The button row of the goods pickers: btnOk "Выбрать" (the default button,
// accepts) and btnCancel "Отмена" (rejects), right-aligned after an optional
// widget on the left (a hint).
QHBoxLayout *NewChooseButtons(QDialog *dialog, QWidget *leading = nullptr);
