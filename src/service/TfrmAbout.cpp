/*
 * About dialog: the constructor builds the labels, a read-only database box and two clickable
 * support labels. refresh(), which exec() calls each time the dialog opens, fills in the version
 * and database text. The links work through an event filter on the two labels: hovering underlines
 * them and shows a hand cursor, and a left-button release opens the address. versionText() and
 * databaseText() read back what refresh() wrote.
 */
#include "TfrmAbout.h"

#include "common/Language.h"
#include "shell/Login.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgProgram"));
    // The picture is the style's standard drive icon at 48×48.
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    picture->setFixedSize(48, 48);
    auto *name1 = new QLabel(QStringLiteral("KALMIRA"), this);
    name1->setObjectName(QStringLiteral("lbName1"));
    QFont nameFont = name1->font();
    nameFont.setBold(true);
    // The name is scaled to 1.6 times the default size and the subtitle to 1.3 times.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    name1->setFont(nameFont);
    auto *name2 = new QLabel(QStringLiteral("складской учет"), this);
    name2->setObjectName(QStringLiteral("lbName2"));
    QFont subFont = name2->font();
    subFont.setPointSizeF(subFont.pointSizeF() * 1.3);
    name2->setFont(subFont);

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lbVersion"));
    QFont boldFont = m_version->font();
    boldFont.setBold(true);
    m_version->setFont(boldFont);

    auto *databaseGroup = new QGroupBox(QStringLiteral("База данных:"), this);
    databaseGroup->setObjectName(QStringLiteral("gbDatabase"));
    m_database = new QPlainTextEdit(databaseGroup);
    m_database->setObjectName(QStringLiteral("mmDatabase"));
    m_database->setReadOnly(true);
    m_database->setFrameShape(QFrame::NoFrame);
    m_database->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The box is sized for two lines plus 12 pixels, matching the two lines refresh() writes when
    // connected.
    m_database->setFixedHeight(m_database->fontMetrics().lineSpacing() * 2 + 12);
    auto *databaseLayout = new QVBoxLayout(databaseGroup);
    databaseLayout->addWidget(m_database);

    auto *supportGroup = new QGroupBox(QStringLiteral("Поддержка:"), this);
    supportGroup->setObjectName(QStringLiteral("gbSupport"));
    m_email = makeLink(QStringLiteral("lbEmail"), supportEmail());
    m_web = makeLink(QStringLiteral("lbWeb"), supportWeb());
    auto *supportLayout = new QVBoxLayout(supportGroup);
    supportLayout->addWidget(m_email);
    supportLayout->addWidget(m_web);

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(name1);
    names->addWidget(name2);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(names, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_version);
    layout->addWidget(databaseGroup);
    layout->addWidget(supportGroup);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized; its width
    // is at least 360.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);
    // Called last, so every widget already exists when the form is translated.
    TranslateForm(this);
}

QString TfrmAbout::supportEmail()
{
    return QStringLiteral("support@kalmira.example.net");
}

QString TfrmAbout::supportWeb()
{
    return QStringLiteral("https://www.kalmira.example.net");
}

QLabel *TfrmAbout::makeLink(const QString &name, const QString &text)
{
    auto *link = new QLabel(text, this);
    link->setObjectName(name);
    QFont font = link->font();
    font.setBold(true);
    link->setFont(font);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    link->setPalette(palette);
    link->setAttribute(Qt::WA_Hover);
    // The dialog itself filters the label's events; eventFilter() handles only the two links.
    link->installEventFilter(this);
    return link;
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    // Only the two support labels are handled; all other events go on to the base filter.
    if (link && (link == m_email || link == m_web)) {
        QFont font = link->font();
        switch (event->type()) {
        case QEvent::Enter:
            font.setUnderline(true);
            link->setFont(font);
            link->setCursor(Qt::PointingHandCursor);
            break;
        case QEvent::Leave:
            font.setUnderline(false);
            link->setFont(font);
            link->unsetCursor();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                openLink(link);
                // Returning true consumes the release once the link has been opened.
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::openLink(const QLabel *link)
{
    // The email label's text gets a mailto: prefix; the web label's text is used as the address as
    // it stands.
    const QUrl url = link == m_email ? QUrl(QStringLiteral("mailto:") + link->text()) : QUrl(link->text());
    if (!QDesktopServices::openUrl(url))
        MessageBoxApp(QStringLiteral("Не удалось открыть %1.").arg(url.toString()), QMessageBox::Ok,
                      QMessageBox::Warning, QMessageBox::Ok, this);
}

void TfrmAbout::refresh()
{
    m_version->setText(GetText(QStringLiteral("TXTM_version"), QStringLiteral("Версия")) + QStringLiteral(": ")
                       + QLatin1String(kProgramBuild));
    m_database->clear();
    QStringList lines;
    // When connected, the box shows the database name and P_VERSION's VER_NAME; otherwise it shows
    // one line saying there is no connection. GetText takes a key and a fallback text.
    if (m_session.TGL.Connected) {
        const QSqlDatabase db = m_session.database();
        lines << db.databaseName();
        StoredProc version(QStringLiteral("P_VERSION"), db);
        version.execute();
        lines << GetText(QStringLiteral("TXTM_database_version"), QStringLiteral("Версия базы данных")) + QStringLiteral(": ")
                     + version.output(QStringLiteral("VER_NAME")).toString();
    } else {
        lines << GetText(QStringLiteral("TXTM_connection_to_database_is_absent"),
                         QStringLiteral("<Подключение к базе данных отсутствует>"));
    }
    m_database->setPlainText(lines.join(QLatin1Char('\n')));
    // Focus is put on OK so Enter closes the dialog.
    m_ok->setFocus();
}

int TfrmAbout::exec()
{
    // Refreshing on every exec() keeps the text in step with the current connection.
    refresh();
    return QDialog::exec();
}

QString TfrmAbout::versionText() const
{
    return m_version->text();
}

QString TfrmAbout::databaseText() const
{
    return m_database->toPlainText();
}
