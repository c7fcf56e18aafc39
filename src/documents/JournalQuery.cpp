/*
 * Builds the journal's query text line by line and the row filters of its group tabs. BaseLines
 * gives the statement with period and warehouse as parameters. LinesForKinds puts the visible
 * kinds into it through SetWhere, and OrderFields supplies the ordering. The tab table maps each
 * index to a language key, a Russian caption and its kinds. Every tab function reads that table by
 * index, so its order must match the tab constants.
 */
#include "JournalQuery.h"

#include "DocumentKinds.h"
#include "common/Language.h"
#include "platform/data/Query.h"

#include <iterator>

namespace JournalQuery {

namespace {

// One group tab; its position in the table is the tab number.
struct TabDef
{
    const char *key;
    const char *caption;
    QVector<int> kinds; // empty: every kind
};

const QVector<TabDef> &tabs()
{
    static const QVector<TabDef> defs{
        {"TXTM_cdoc_all_documents", "Все документы", {}},
        {"TXTM_cdoc_receipt", "Приход", {Prihod, PrihodVoz, Doveren}},
        {"TXTM_cdoc_consumtion", "Расход", {Rashod, RashodVoz}},
        {"TXTM_cdoc_sale", "Реализация", {Realiz, RealizVoz, Schet, SchetFact}},
        {"TXTM_cdoc_movement", "Перемещение", {Perem, PeremVoz}},
        {"TXTM_cdoc_movement_from_other_warehouses", "Перемещение с других складов", {Perem, PeremVoz}},
        {"TXTM_cdoc_enter_balance", "Ввод остатков", {VvodOstSklad, SpisOstSklad, VvodOstSoob, SpisOstSoob}},
        {"TXTM_cdoc_settlement_with_contractors", "Расчет с к/аг", {CagentOstatok, CagentRaschet}},
        {"TXTM_cdoc_cash", "Касса", {PrihKassa, RashKassa, VvodOstKassa, SpisOstKassa}},
        {"TXTM_cdoc_assembly", "Сборка", {Sborka, Razborka}},
    };
    return defs;
}

// An index outside the table gives null. Each caller turns that into an empty text or a filter
// that keeps every row.
const TabDef *tabDef(int tab)
{
    return tab >= 0 && tab < tabs().size() ? &tabs().at(tab) : nullptr;
}

// Joins the kinds with OR, e.g. two kinds give "KINDDOC_ID=a OR KINDDOC_ID=b". TabFilter wraps the
// result in parentheses wherever an AND follows it.
QString kindsOr(const QVector<int> &kinds)
{
    QStringList parts;
    for (int kind : kinds)
        parts << QStringLiteral("KINDDOC_ID=%1").arg(kind);
    return parts.join(QStringLiteral(" OR "));
}

} // namespace

QStringList BaseLines()
{
    QStringList lines{
        QStringLiteral("/*проверка комментария*/"),
        QStringLiteral("/*Выборка списка документов из тек.периода и тек. склада для журнала документов*/"),
        QString(),
        QStringLiteral("SELECT "),
    };
    // Each column goes on its own line, with a comma after all but the last, so the SELECT list
    // stays valid.
    static const char *const columns[] = {
        "ID", "KINDDOC_ID", "RPERIOD_ID", "DATEDOC", "NUMBERDOC", "SUMMA", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA",
        "SUMMA_REALIZ", "SKLAD_ID", "SKLADKOR_ID", "POSTAV_ID", "SOTRUD_ID", "OBEKT_ID", "POKUP_ID", "OSNOVANIE",
        "DOPINF", "COMMENT", "CREATOR_ID", "MODIFIER_ID", "SOPRDOC", "PLATDOC", "CHECK_PRINTED", "SUMMA_NDS",
        "SUMMA_NDS2", "SUMMA_W_NDS", "NDSVDOC", "FIRMA_ID", "SPOSOPL", "ZAKDOC_ID", "DOSTFAKT", "DOSTDATE"};
    const int count = int(std::size(columns));
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("    ") + QLatin1String(columns[i]) + (i + 1 < count ? QStringLiteral(",") : QString());
    // The kind condition is put after "WHERE " ahead of "KINDDOC_ID >0 AND", so it must end with
    // AND, as KindsCondition's does. The default ordering here is DateNumber.
    lines << QStringLiteral("FROM") << QStringLiteral("    DOCS") << QStringLiteral("WHERE KINDDOC_ID >0 AND")
          << QStringLiteral("    RPERIOD_ID = :PER_ID AND")
          << QStringLiteral("    /*Если SKLAD_ID=-2, то выбириаем документы для всех складов*/")
          << QStringLiteral("    (SKLAD_ID = :SKLAD_ID OR SKLADKOR_ID = :SKLAD_ID OR :SKLAD_ID = -2)")
          << QStringLiteral("ORDER BY ") + OrderFields(SortOrder::DateNumber);
    return lines;
}

QString KindsCondition(const QVector<int> &kinds)
{
    // With no kinds, "1=0" keeps the statement valid and lists nothing. The kinds {1,5} give "
    // KINDDOC_ID IN (1,5) AND ".
    if (kinds.isEmpty())
        return QStringLiteral(" 1=0 AND ");
    QStringList ids;
    for (int kind : kinds)
        ids << QString::number(kind);
    return QStringLiteral(" KINDDOC_ID IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(") AND ");
}

QStringList LinesForKinds(const QVector<int> &kinds)
{
    QStringList lines = BaseLines();
    SetWhere(lines, KindsCondition(kinds));
    return lines;
}

QString OrderFields(SortOrder order)
{
    switch (order) {
    // Every ordering ends with ID, so rows equal in the other fields keep a fixed order.
    case SortOrder::DateNumber: return QStringLiteral("DATEDOC, NUMBERDOC, ID");
    case SortOrder::NumberDate: return QStringLiteral("NUMBERDOC, DATEDOC, ID");
    case SortOrder::CreatorDateNumber: return QStringLiteral("CREATOR_ID, DATEDOC, NUMBERDOC, ID");
    case SortOrder::DeliveryDate: return QStringLiteral("DOSTDATE, ID");
    case SortOrder::DopInf: return QStringLiteral("DOPINF, ID");
    }
    // Reached only for a value outside the enum; it falls back to the default ordering.
    return QStringLiteral("DATEDOC, NUMBERDOC, ID");
}

QString SortCaption(SortOrder order)
{
    switch (order) {
    case SortOrder::DateNumber: return QStringLiteral("по дате и номеру");
    case SortOrder::NumberDate: return QStringLiteral("по номеру и дате");
    case SortOrder::CreatorDateNumber: return QStringLiteral("по создателю, дате и номеру");
    case SortOrder::DeliveryDate: return QStringLiteral("по дате доставки");
    case SortOrder::DopInf: return QStringLiteral("по доп.инф.");
    }
    return QString();
}

QString TabKey(int tab)
{
    const TabDef *def = tabDef(tab);
    return def ? QLatin1String(def->key) : QString();
}

QString TabRussianCaption(int tab)
{
    const TabDef *def = tabDef(tab);
    return def ? QString::fromUtf8(def->caption) : QString();
}

QString TabCaption(int tab)
{
    return GetText(TabKey(tab), TabRussianCaption(tab));
}

QString TabFilter(int tab, int skladId)
{
    const TabDef *def = tabDef(tab);
    // A tab with no kinds, or an unknown tab, gets a filter that holds for every listed row, since
    // the query keeps only KINDDOC_ID > 0.
    if (!def || def->kinds.isEmpty())
        return QStringLiteral("KINDDOC_ID=KINDDOC_ID");
    // The transfers tab matches transfers whose own warehouse is the current one. With all
    // warehouses (-2) it shows every transfer.
    if (tab == kTabTransfers) {
        const QString filter = QLatin1Char('(') + kindsOr(def->kinds) + QLatin1Char(')');
        return skladId == -2 ? filter : filter + QStringLiteral(" AND SKLAD_ID=%1").arg(skladId);
    }
    // The incoming tab matches the counterpart warehouse instead. For -2, TabEmptyForAllWarehouses
    // marks this tab as empty.
    if (tab == kTabTransfersIn)
        return QLatin1Char('(') + kindsOr(def->kinds) + QStringLiteral(") AND SKLADKOR_ID=%1").arg(skladId);
    return kindsOr(def->kinds);
}

int TabOfKind(int kind)
{
    // Transfers are created on their own warehouse, so they go to tab 4, not 5.
    for (int tab = 1; tab < tabs().size(); ++tab)
        if (tab != kTabTransfersIn && tabs().at(tab).kinds.contains(kind))
            return tab;
    // The loop starts at 1, so tab 0 is never returned. A kind that is in no group tab gets -1.
    return -1;
}

int TabAfterCreating(int currentTab, int kind)
{
    // On the all-documents tab the new document is already listed, so the tab stays. A transfer
    // created while tab 1 is shown moves the journal to tab 4.
    if (currentTab == kTabAll)
        return currentTab;
    const int tab = TabOfKind(kind);
    return tab < 0 ? currentTab : tab;
}

bool TabEmptyForAllWarehouses(int tab, int skladId)
{
    return tab == kTabTransfersIn && skladId == -2;
}

QString AllWarehousesTabMessage()
{
    return QStringLiteral("В режиме <Все склады> на закладке \"Перемещения с других складов\" документы не отображаются.\n"
                          "Все документы \"Перемещение\" находятся на закладке \"Перемещение\".");
}

} // namespace JournalQuery
