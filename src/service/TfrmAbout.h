#pragma once

#include <QDialog>

class Session;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: program version, the database in use and its version, and
// the support links.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(Session &session, QWidget *parent = nullptr);

    // Fills the version and the database facts. A failing P_VERSION throws
    // DatabaseError to the caller, whose error handler shows it.
    void refresh();

    // refresh(), then the modal loop; throws as refresh() does.
    int exec() override;

    static QString supportEmail();
    static QString supportWeb();

    QString versionText() const;
    QString databaseText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *makeLink(const QString &name, const QString &text);
    void openLink(const QLabel *link);

    Session &m_session;
    QLabel *m_version = nullptr;
    QPlainTextEdit *m_database = nullptr;
    QLabel *m_email = nullptr;
    QLabel *m_web = nullptr;
    QPushButton *m_ok = nullptr;
};
