#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The window for errors that are not database errors: their text as it is.
class TfrmErrorMes : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmErrorMes(QWidget *parent = nullptr);

    // The text to show; the memo takes it when the window is shown.
    void setErrorText(const QString &text) { m_errorText = text; }
    QString errorText() const { return m_errorText; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_errorText;
    QPlainTextEdit *m_memoMes;
    QPushButton *m_btnOk;
};
