#pragma once

#include "SqlFragment.h"

#include <QString>
#include <QVector>

// The goods a report covers: all (1), one goods item (2), a group with or
// without its subgroups (3), names holding a word (4) or a set (5).
struct NomenkChoice
{
    int Mode = 1;
    QString ModeCaption = QStringLiteral("Вся");
    int goodsId = -1;
    QString goodsName;
    int groupId = -1;
    QString groupPath;
    bool withSubgroups = false;
    QString word;
    bool caseSensitive = false;
    QVector<int> goodsSet;

    static QString modeCaption(int mode); // the caption of the mode's radio button

    // The condition over the goods table aliased T, starting with "AND" and
    // ending with a space; empty (a space) when it covers all goods. The word
    // is matched literally, "%" and "_" included.
    SqlFragment GoodsCondition() const;
    QString ReportText() const;
    QString DisplayText() const;
};
