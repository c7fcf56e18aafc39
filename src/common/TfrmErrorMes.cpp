/*
 * Builds the plain error window: an error icon beside a read-only memo, and an Ok button that
 * accepts. The caller sets the text with setErrorText before showing. showEvent copies it into the
 * memo on every show, so a later setErrorText appears on the next show.
 */
#include "TfrmErrorMes.h"

#include "Language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmErrorMes::TfrmErrorMes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErrorMes"));
    setWindowTitle(QStringLiteral("Ошибка"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_memoMes = new QPlainTextEdit(this);
    m_memoMes->setObjectName(QStringLiteral("MemoMes"));
    m_memoMes->setReadOnly(true);
    m_btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);

    auto *message = new QHBoxLayout;
    message->addWidget(picture);
    message->addWidget(m_memoMes, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
    setMinimumSize(480, 220);

    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    TranslateForm(this);
}

void TfrmErrorMes::showEvent(QShowEvent *event)
{
    // The text is copied before the base show, so the memo is already filled when the window first
    // paints; Ok takes the focus afterwards.
    m_memoMes->setPlainText(m_errorText);
    QDialog::showEvent(event);
    m_btnOk->setFocus();
}
