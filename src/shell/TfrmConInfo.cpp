/*
 * A read-only memo dialog that describes the session's connection: the database file name, the
 * version reported by the P_VERSION stored procedure and the count from the attachments query.
 * refresh rebuilds the text on each show, and text returns it as shown.
 */
#include "TfrmConInfo.h"
#include "Session.h"

#include "common/Language.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/StoredProc.h"
#include "ShellStatements.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmConInfo::TfrmConInfo(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmConInfo"));
    setWindowTitle(QStringLiteral("Информация о соединении"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(buttons);
    resize(480, 180);
    TranslateForm(this);
}

void TfrmConInfo::showEvent(QShowEvent *event)
{
    refresh();
    QDialog::showEvent(event);
}

void TfrmConInfo::refresh()
{
    const QSqlDatabase db = m_session.database();
    // The file line is added before any query, so it is there even when the queries fail.
    QStringList lines{QStringLiteral("Файл базы данных: ") + db.databaseName()};
    try {
        StoredProc version(QStringLiteral("P_VERSION"), db);
        version.execute();
        lines << QStringLiteral("Версия базы данных: ") + version.output(QStringLiteral("VER_NAME")).toString();
        lines << QStringLiteral("Количество подключений: ")
                     + QString::number(GetSingleInt(db, ShellStatements::attachments(),
                                                    QStringLiteral("ATTCNT")));
    } catch (const DatabaseError &error) {
        // On a database error its message takes the place of the lines not yet added; a failed
        // version call also drops the attachment count.
        lines << error.message();
    }
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
}

QString TfrmConInfo::text() const
{
    return m_memo->toPlainText();
}
