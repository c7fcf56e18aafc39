#include "TfrmNewSDostup.h"

#include "common/Language.h"
#include "common/TFrameOkCancel.h"
#include "platform/dataui/FieldBinding.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmNewSDostup::TfrmNewSDostup(Session &session, DataSet &row, QWidget *parent)
    : QDialog(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("frmNewSDostup"));
    setWindowTitle(QStringLiteral("Права на складе"));
    m_row.edit();
    auto *warehouse = new QLineEdit(m_row.field(QStringLiteral("SKLAD_NAME"))->asString(), this);
    warehouse->setObjectName(QStringLiteral("edSklad"));
    warehouse->setReadOnly(true);
    auto *level = new QComboBox(this);
    level->setObjectName(QStringLiteral("cbDOSTUP_ID"));
    new LookupComboBinding(&m_row, QStringLiteral("DOSTUP_ID"), level, &session.DMDostup().cdsDostupLU, QStringLiteral("ID"),
                           QStringLiteral("NAME"));
    auto *comment = new QLabel(this);
    comment->setObjectName(QStringLiteral("lbComment"));
    comment->setWordWrap(true);
    const auto showComment = [this, comment]() { comment->setText(m_row.field(QStringLiteral("DOSTUP_COMMENT"))->asString()); };
    connect(&m_row, &DataSet::fieldValueChanged, this, showComment);
    showComment();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Склад"), warehouse);
    form->addRow(QStringLiteral("Права"), level);
    auto *buttons = new TFrameOkCancel(this);
    connect(buttons, &TFrameOkCancel::okClicked, this, &QDialog::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(comment);
    layout->addWidget(buttons);
    TranslateForm(this);
}

void TfrmNewSDostup::done(int result)
{
    if (m_row.isEditing()) {
        if (result == QDialog::Accepted)
            m_row.post();
        else
            m_row.cancel();
    }
    QDialog::done(result);
}
