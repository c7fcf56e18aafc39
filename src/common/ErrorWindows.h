#pragma once

#include <QString>
#include <exception>

class QWidget;

// Shows an error modally over parent in the window that suits it:
// TfrmErrorDB for database errors (refused applies included), TfrmErrorMes
// for any other. The caller writes the action log.
void ShowErrorWindow(const std::exception &error, QWidget *parent);

// Shows a reference book's refused change, explained from the server's message.
void ShowReconcileError(const QString &serverText, QWidget *parent);
