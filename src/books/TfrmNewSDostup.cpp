/*
 * Edits one user's warehouse rights row: the warehouse name shown read-only, the level from the
 * rights lookup bound to DOSTUP_ID, and under them a wrapping label with the row's DOSTUP_COMMENT.
 * The label is refilled on every field change of the row, and once at build.
 */
#include "TfrmNewSDostup.h"

#include "common/Language.h"
#include "platform/dataui/FieldBinding.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TfrmNewSDostup::TfrmNewSDostup(Session &session, DataSet &row, QWidget *parent)
    : RightsRowDialog(row, parent)
{
    setObjectName(QStringLiteral("frmNewSDostup"));
    setWindowTitle(QStringLiteral("Права на складе"));
    // Copied once; the edit does not follow the row afterwards.
    auto *warehouse = new QLineEdit(row.field(QStringLiteral("SKLAD_NAME"))->asString(), this);
    warehouse->setObjectName(QStringLiteral("edSklad"));
    warehouse->setReadOnly(true);
    auto *level = new QComboBox(this);
    level->setObjectName(QStringLiteral("cbDOSTUP_ID"));
    new LookupComboBinding(&row, QStringLiteral("DOSTUP_ID"), level, &session.DMDostup().cdsDostupLU, QStringLiteral("ID"),
                           QStringLiteral("NAME"));
    form()->addRow(QStringLiteral("Склад"), warehouse);
    form()->addRow(QStringLiteral("Права"), level);

    auto *comment = new QLabel(this);
    comment->setObjectName(QStringLiteral("lbComment"));
    comment->setWordWrap(true);
    // The text comes from the row, not from the lookup, so it changes only when the row's
    // DOSTUP_COMMENT does.
    const auto showComment = [this, comment]() { comment->setText(this->row().field(QStringLiteral("DOSTUP_COMMENT"))->asString()); };
    connect(&row, &DataSet::fieldValueChanged, this, showComment);
    showComment();
    addBelow(comment);
    TranslateForm(this);
}
