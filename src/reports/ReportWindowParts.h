#pragma once

#include "StockReportStatements.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QDate;
class QGroupBox;
class QLineEdit;
class QWidget;
class Query;
class TFramePanNomenk;

// The pieces the report windows make their parameters from.
namespace ReportWindowParts {

// Wide enough for a period, a goods group's path or a warehouse's name on one line.
inline constexpr int kWindowWidth = 560;

// The goods panel's choice as a statement's goods condition.
GoodsCondition goodsConditionOf(const TFramePanNomenk *panel);
// The statement and its parameters into the window's report query.
void setStatement(Query &query, const ReportStatement &statement);

QCheckBox *checkBox(const char *name, const QString &text, bool checked, QWidget *parent);
// A drop-down list of items, the first chosen.
QComboBox *listBox(const char *name, const QStringList &items, QWidget *parent);
QGroupBox *groupOf(const char *name, const QString &title, QWidget *content, QWidget *parent);
// A date shown in the short date form, not for typing.
QLineEdit *readOnlyDate(const char *name, const QDate &date, QWidget *parent);

} // namespace ReportWindowParts
