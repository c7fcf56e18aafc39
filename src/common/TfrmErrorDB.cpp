/*
 * Builds the database error window from two stacked panels: the icon, explanation and buttons on
 * top, the internal message below. ExplainDatasetError or ExplainServerError keeps the message and
 * fills both memos through fill, which also collapses the window. btnMoreClick toggles the lower
 * panel, and setExpanded sizes the window to the panels it shows, so every refill starts
 * collapsed.
 */
#include "TfrmErrorDB.h"

#include "ErrorExplanation.h"
#include "Language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A read-only plain text box owned by parent: the user can select and copy the text but not change
// it.
QPlainTextEdit *readOnlyMemo(const QString &name, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    return memo;
}

} // namespace

TfrmErrorDB::TfrmErrorDB(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErrorDB"));
    setWindowTitle(QStringLiteral("Ошибка"));

    m_panelMain = new QWidget(this);
    m_panelMain->setObjectName(QStringLiteral("PanelMain"));
    auto *picture = new QLabel(m_panelMain);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_memoMes = readOnlyMemo(QStringLiteral("MemoMes"), m_panelMain);
    // Looks like a label: the explanation is read, not edited.
    m_memoMes->setFrameShape(QFrame::NoFrame);
    m_memoMes->setBackgroundRole(QPalette::Window);
    m_memoMes->viewport()->setBackgroundRole(QPalette::Window);
    // Six lines here and ten for the internal message; these fixed heights let setExpanded add the
    // two panels' size hints into an exact window height.
    m_memoMes->setFixedHeight(m_memoMes->fontMetrics().lineSpacing() * 6);
    m_btnMore = new QPushButton(m_panelMain);
    m_btnMore->setObjectName(QStringLiteral("btnMore"));
    // Without auto-default, Enter in the window goes to Ok, the default button, rather than
    // toggling the details.
    m_btnMore->setAutoDefault(false);
    m_btnOk = new QPushButton(QStringLiteral("&Ok"), m_panelMain);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);

    auto *message = new QHBoxLayout;
    message->addWidget(picture);
    message->addWidget(m_memoMes, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnMore);
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    auto *mainLayout = new QVBoxLayout(m_panelMain);
    mainLayout->addLayout(message);
    mainLayout->addLayout(buttons);
    m_panelMain->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_panelMore = new QWidget(this);
    m_panelMore->setObjectName(QStringLiteral("PanelMore"));
    m_memoOriginal = readOnlyMemo(QStringLiteral("MemoOriginal"), m_panelMore);
    m_memoOriginal->setFixedHeight(m_memoOriginal->fontMetrics().lineSpacing() * 10);
    auto *moreLayout = new QVBoxLayout(m_panelMore);
    moreLayout->addWidget(m_memoOriginal);
    m_panelMore->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *layout = new QVBoxLayout(this);
    // With no margins or spacing between the panels, the window height is just the sum of their
    // heights used in setExpanded.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panelMain);
    layout->addWidget(m_panelMore);
    setMinimumWidth(480);

    connect(m_btnMore, &QPushButton::clicked, this, &TfrmErrorDB::btnMoreClick);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    TranslateForm(this);
    // m_expanded starts true; this call hides the lower panel and sets the caption and height
    // before the first show.
    setExpanded(false);
}

void TfrmErrorDB::ExplainDatasetError(const std::exception &error)
{
    m_errorText = ErrorMessage(error);
    // The explanation with its recommendation goes to the top memo; the same message, passed
    // through InternalErrorText, goes to the lower one.
    fill(ExplainException(error).memoText(), m_errorText);
}

void TfrmErrorDB::ExplainServerError(const QString &serverText)
{
    m_errorText = serverText;
    fill(ExplainServerMessage(serverText).memoText(), serverText);
}

void TfrmErrorDB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set after the base show, so Enter or Space closes the window at once.
    m_btnOk->setFocus();
}

void TfrmErrorDB::btnMoreClick()
{
    setExpanded(!m_expanded);
}

void TfrmErrorDB::fill(const QString &explanation, const QString &original)
{
    m_memoMes->setPlainText(explanation);
    m_memoOriginal->setPlainText(InternalErrorText(original));
    setExpanded(false);
}

void TfrmErrorDB::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_btnMore->setText(expanded ? GetText(QStringLiteral("MLMSG_error_less"), QStringLiteral("Убрать <<"))
                                : GetText(QStringLiteral("MLMSG_error_more"), QStringLiteral("Дополнительно >>")));
    m_panelMore->setVisible(expanded);
    // The window is as tall as the panels it shows.
    int height = m_panelMain->sizeHint().height();
    if (expanded)
        height += m_panelMore->sizeHint().height();
    // Worked: if the top panel hints 140 pixels and the lower one 180, the collapsed window is 140
    // tall and the expanded one 320.
    setFixedHeight(height);
}
