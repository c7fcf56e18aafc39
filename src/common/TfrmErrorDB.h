#pragma once

#include <QDialog>
#include <exception>

class QPlainTextEdit;
class QPushButton;

// The database error window: the explanation with a recommendation on
// PanelMain, the internal message on PanelMore behind "Дополнительно >>".
// Filled by one of the Explain routines, then shown modally.
class TfrmErrorDB : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmErrorDB(QWidget *parent = nullptr);

    // An error that reached the program-wide handler.
    void ExplainDatasetError(const std::exception &error);
    // The server's message of an update a reference book could not apply.
    void ExplainServerError(const QString &serverText);

    // The message of the error being shown.
    QString errorText() const { return m_errorText; }
    bool isExpanded() const { return m_expanded; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnMoreClick();
    void fill(const QString &explanation, const QString &original);
    void setExpanded(bool expanded);

    QString m_errorText;
    bool m_expanded = true;
    QWidget *m_panelMain;
    QWidget *m_panelMore;
    QPlainTextEdit *m_memoMes;
    QPlainTextEdit *m_memoOriginal;
    QPushButton *m_btnMore;
    QPushButton *m_btnOk;
};
