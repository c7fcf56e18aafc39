/*
 * Small builders the report windows share. They turn the goods panel's SQL fragment into a
 * statement's goods condition, load a statement with its parameters into a query, and make
 * widgets. Each widget gets the given object name and the given parent, which owns it under Qt's
 * parent rules.
 */
#include "ReportWindowParts.h"

#include "SqlFragment.h"
#include "TFramePanNomenk.h"
#include "common/NumberFormat.h"
#include "platform/data/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ReportWindowParts {

GoodsCondition goodsConditionOf(const TFramePanNomenk *panel)
{
    const SqlFragment fragment = panel->GoodsCondition();
    GoodsCondition condition{fragment.text, {}};
    // Each name/value pair of the fragment is copied into the condition's parameter container; the
    // text is taken as it stands.
    for (const auto &param : fragment.params)
        condition.params.insert(param.first, param.second);
    return condition;
}

void setStatement(Query &query, const ReportStatement &statement)
{
    query.setSql(statement.sql);
    // The SQL goes in first, then every named parameter of the statement, each under its map key.
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

QCheckBox *checkBox(const char *name, const QString &text, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

QComboBox *listBox(const char *name, const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    // With an empty items list there is nothing to choose and the combo keeps index -1.
    combo->setCurrentIndex(0);
    return combo;
}

QGroupBox *groupOf(const char *name, const QString &title, QWidget *content, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    // The layout is installed on the group, and addWidget reparents content into it, so the group
    // ends up owning the content.
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

QLineEdit *readOnlyDate(const char *name, const QDate &date, QWidget *parent)
{
    // Shown in RegionalForm::ShortDateFormat; an invalid QDate gives an empty text.
    auto *edit = new QLineEdit(date.toString(RegionalForm::ShortDateFormat), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace ReportWindowParts
