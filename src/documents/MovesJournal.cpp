/*
 * Builds the moves journal: a query over document lines in a date range and the session's
 * warehouse, split into tabs by document kinds and sorted in one of three orders. open rewrites
 * the kinds line and the ORDER BY from the current tab and order, binds the range and the
 * warehouse, then formats the fields and applies the goods group filter. setTab reopens,
 * setSortOrder reloads and keeps the current row, and setGroupFilter only refilters. totals and
 * quickFind work on the rows already open.
 */
#include "MovesJournal.h"

#include "DocumentKinds.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "common/Rights.h"
#include "shell/Session.h"
#include "shell/TDM.h"

#include <QCollator>

namespace {

// Prefix of the query line that open replaces; KindsLine always starts with it.
const char *const kKindsLineMark = "AND D.KINDDOC_ID IN";

struct TabDef
{
    const char *caption;
    QVector<int> kinds;
};

// The order of the tabs here is the tab index used by TabCaption, TabKinds and KindsLine.
const QVector<TabDef> &tabs()
{
    static const QVector<TabDef> defs{
        {"Приход", {Prihod, PrihodVoz}},
        {"Расход", {Rashod, RashodVoz}},
        {"Перемещение", {Perem, PeremVoz}},
        {"Ввод остатков", {VvodOstSklad, SpisOstSklad}},
        {"Реализация", {Realiz, RealizVoz}},
    };
    return defs;
}

// A null value reads as zero at the given scale, so quantities and money sums start with their own
// number of decimals.
Decimal decimalAt(const DataSet &rows, int row, const Field *field, int scale)
{
    const QVariant value = rows.valueAt(row, field);
    return value.isNull() ? Decimal::fromUnits(0, scale) : value.value<Decimal>();
}

} // namespace

// Gives eight texts: the count, the quantity and six money sums. With no rows all eight are empty,
// so the totals row clears.
QStringList MovesTotals::texts(const TMyUchetOptions &settings) const
{
    if (count == 0)
        return QStringList(8, QString());
    QStringList result{QString::number(count), NumText3(kolvo)};
    for (const Decimal &sum : {summa, summaRealiz, summaWNds, cash, bank, card})
        result << MoneyText(sum, settings);
    return result;
}

MovesJournal::MovesJournal(Session &session)
    : m_session(session)
{
    m_moves.setObjectName(QStringLiteral("cdsMoves"));
    // The base text is loaded once; later openings edit it in place.
    m_moves.query().lines() = BaseLines();
    defineFields();
}

// Quantities and money are multiplied by the kind's OPERJ column. The kinds list in the WHERE
// clause stands only until open replaces that line, and a warehouse parameter of -2 matches every
// warehouse.
QStringList MovesJournal::BaseLines()
{
    return {
        QStringLiteral("SELECT"),
        QStringLiteral("    M.DOC_ID, KD.NAME AS KINDDOC_NAME, D.DATEDOC, D.NUMBERDOC,"),
        QStringLiteral("    M.ID, M.ELEMENT_ID, T.GR_ID AS TOVAR_GR_ID, T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME,"),
        QStringLiteral("    M.EDIZM_ID, EZ.NAME AS EDIZM_NAME,"),
        QStringLiteral("    M.KOLVO*KD.OPERJ AS KOLVO,"),
        QStringLiteral("    M.CENA*KD.OPERJ AS CENA,"),
        QStringLiteral("    M.SUMMA*KD.OPERJ AS SUMMA,"),
        QStringLiteral("    M.CENA_REALIZ*KD.OPERJ AS CENA_REALIZ,"),
        QStringLiteral("    M.SUMMA_REALIZ*KD.OPERJ AS SUMMA_REALIZ,"),
        QStringLiteral("    M.CENA_W_NDS*KD.OPERJ AS CENA_W_NDS,"),
        QStringLiteral("    M.SUMMA_W_NDS*KD.OPERJ AS SUMMA_W_NDS,"),
        QStringLiteral("    D.CREATOR_ID, D.MODIFIER_ID,"),
        QStringLiteral("    UC.LOGIN AS CREATOR_LOGIN, UM.LOGIN AS MODIFIER_LOGIN,"),
        QStringLiteral("    D.POSTAV_ID,"),
        QStringLiteral("    D.SOTRUD_ID,"),
        QStringLiteral("    D.OBEKT_ID,"),
        QStringLiteral("    D.SKLAD_ID,"),
        QStringLiteral("    D.SKLADKOR_ID,"),
        QStringLiteral("    D.POKUP_ID,"),
        QStringLiteral("    D.SPOSOPL"),
        QStringLiteral("FROM MOVES M"),
        QStringLiteral("JOIN DOCS D ON D.ID=M.DOC_ID"),
        QStringLiteral("JOIN TOVAR T ON T.ID=M.ELEMENT_ID"),
        QStringLiteral("JOIN EDIZM EZ ON EZ.ID=M.EDIZM_ID"),
        QStringLiteral("JOIN KINDDOC KD ON KD.ID=D.KINDDOC_ID"),
        QStringLiteral("JOIN USERTAB UC ON UC.ID=D.CREATOR_ID"),
        QStringLiteral("JOIN USERTAB UM ON UM.ID=D.MODIFIER_ID"),
        QStringLiteral("WHERE D.DATEDOC>=:DATE_1"),
        QStringLiteral("AND D.DATEDOC<=:DATE_2"),
        QStringLiteral("AND D.KINDDOC_ID IN (9,10)"),
        QStringLiteral("AND (D.SKLAD_ID=:CURSKLAD_ID OR D.SKLADKOR_ID=:CURSKLAD_ID OR :CURSKLAD_ID = -2)"),
        QStringLiteral("ORDER BY D.DATEDOC, D.NUMBERDOC, M.NPP"),
    };
}

QString MovesJournal::TabCaption(int tab)
{
    return tab >= 0 && tab < tabs().size() ? QString::fromUtf8(tabs().at(tab).caption) : QString();
}

QVector<int> MovesJournal::TabKinds(int tab)
{
    return tab >= 0 && tab < tabs().size() ? tabs().at(tab).kinds : QVector<int>();
}

// Keeps the tab's kinds that the user may see, in the tab's order: a tab of two kinds with one
// visible gives a list of that one id. With none visible, the line selects nothing but keeps the
// prefix.
QString MovesJournal::KindsLine(int tab, const QVector<int> &visibleKinds)
{
    QStringList ids;
    for (int kind : TabKinds(tab))
        if (visibleKinds.contains(kind))
            ids << QString::number(kind);
    // The line keeps its mark, so the next opening finds it again.
    if (ids.isEmpty())
        return QLatin1String(kKindsLineMark) + QStringLiteral(" (0) AND 1=0");
    return QLatin1String(kKindsLineMark) + QStringLiteral(" (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString MovesJournal::OrderFields(SortOrder order)
{
    switch (order) {
    case SortOrder::DateNumber: return QStringLiteral("DATEDOC, NUMBERDOC");
    case SortOrder::Article: return QStringLiteral("TOVAR_ARTIKUL");
    case SortOrder::Name: return QStringLiteral("TOVAR_NAME");
    }
    return QStringLiteral("DATEDOC, NUMBERDOC");
}

QString MovesJournal::SortCaption(SortOrder order)
{
    switch (order) {
    case SortOrder::DateNumber:
        return GetText(QStringLiteral("MLMSG_sort_by_date_and_number"), QStringLiteral("сортировать по дате и номеру"));
    case SortOrder::Article: return GetText(QStringLiteral("MLMSG_sort_by_article"), QStringLiteral("сортировать по артикулу"));
    case SortOrder::Name: return GetText(QStringLiteral("MLMSG_sort_by_name"), QStringLiteral("сортировать по наименованию"));
    }
    return QString();
}

// Field names for quickFind, paired by position with SearchTitles.
QStringList MovesJournal::SearchFields(SortOrder order)
{
    switch (order) {
    case SortOrder::DateNumber: return {QStringLiteral("DATEDOC"), QStringLiteral("NUMBERDOC")};
    case SortOrder::Article: return {QStringLiteral("TOVAR_ARTIKUL")};
    case SortOrder::Name: return {QStringLiteral("TOVAR_NAME")};
    }
    return {};
}

QStringList MovesJournal::SearchTitles(SortOrder order)
{
    switch (order) {
    case SortOrder::DateNumber: return {QStringLiteral("Дата"), QStringLiteral("Номер")};
    case SortOrder::Article: return {QStringLiteral("Артикул")};
    case SortOrder::Name: return {QStringLiteral("Наименование")};
    }
    return {};
}

// Adds name fields looked up by ID in the shared lookups; both warehouse columns use the warehouse
// lookup.
void MovesJournal::defineFields()
{
    TDM &dm = m_session.DM();
    const QList<std::tuple<const char *, const char *, DataSet *, const char *, const char *>> lookups{
        {"POSTAV_NAME", "POSTAV_ID", &dm.cdsCagentLU, "NAME", "Поставщик"},
        {"SOTRUD_NAME", "SOTRUD_ID", &dm.cdsSotrudLU, "FIO", "Сотрудник"},
        {"OBEKT_NAME", "OBEKT_ID", &dm.cdsObektLU, "NAME", "Объект"},
        {"SKLAD_NAME", "SKLAD_ID", &dm.cdsSkladLU, "NAME", "Склад"},
        {"SKLADKOR_NAME", "SKLADKOR_ID", &dm.cdsSkladLU, "NAME", "Склад-назначение"},
        {"POKUP_NAME", "POKUP_ID", &dm.cdsCagentLU, "NAME", "Покупатель"},
    };
    for (const auto &[name, key, source, result, label] : lookups) {
        Field *f = m_moves.addLookupField(QLatin1String(name), FieldType::String, 100, source, QLatin1String(key),
                                          QStringLiteral("ID"), QLatin1String(result));
        f->setDisplayLabel(QString::fromUtf8(label));
    }
}

// Runs after each open. KOLVO shows three decimals, the money columns follow the money settings,
// and SPOSOPL stays hidden even though totals reads it.
void MovesJournal::setUpDisplay()
{
    if (Field *kolvo = m_moves.findField(QStringLiteral("KOLVO")))
        SetNumTextDisplay(kolvo, 3);
    for (const char *name : {"CENA", "SUMMA", "CENA_REALIZ", "SUMMA_REALIZ", "CENA_W_NDS", "SUMMA_W_NDS"})
        if (Field *f = m_moves.findField(QLatin1String(name)))
            SetMoneyHandlers(f, m_session.UchetOptions);
    if (Field *f = m_moves.findField(QStringLiteral("SPOSOPL")))
        f->setVisible(false);
}

void MovesJournal::setRange(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
}

QString MovesJournal::caption() const
{
    const QString format = RegionalForm::ShortDateFormat;
    return GetText(QStringLiteral("MLMSG_moves_register"), QStringLiteral("Журнал движений")) + QStringLiteral(" (")
           + m_from.toString(format) + QStringLiteral(" - ") + m_to.toString(format) + QLatin1Char(')');
}

// Tabs out of range are ignored; a valid one reopens without returning to the previous row.
void MovesJournal::setTab(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    m_tab = tab;
    if (isOpen())
        open();
}

void MovesJournal::setSortOrder(SortOrder order)
{
    m_order = order;
    if (isOpen())
        reload();
}

void MovesJournal::open()
{
    m_moves.close();
    Query &query = m_moves.query();
    query.setDatabase(m_session.database());
    // Only the marked line is replaced, so each opening brings in the current tab's kinds and the
    // current rights.
    for (QString &line : query.lines())
        if (line.contains(QLatin1String(kKindsLineMark)))
            line = KindsLine(m_tab, m_session.rights().visibleKinds());
    SetOrderBy(query, OrderFields(m_order));
    query.setParam(QStringLiteral("DATE_1"), m_from);
    query.setParam(QStringLiteral("DATE_2"), m_to);
    // The session's SkladId is bound at each opening, so a change of warehouse shows at the next
    // open.
    query.setParam(QStringLiteral("CURSKLAD_ID"), m_session.TGL.SkladId);
    m_moves.open();
    setUpDisplay();
    applyGroupFilter();
}

void MovesJournal::close()
{
    m_moves.close();
}

// Remembers the current row's ID, reopens and locates that row again; a closed or empty journal
// just opens.
void MovesJournal::reload()
{
    const QVariant id = isOpen() && !m_moves.isEmpty() ? m_moves.value(QStringLiteral("ID")) : QVariant();
    open();
    if (id.isValid())
        m_moves.locate(QStringLiteral("ID"), id);
}

// Only the filter changes and no new query runs; a closed journal applies the filter on its next
// open.
void MovesJournal::setGroupFilter(int groupId)
{
    m_groupId = groupId;
    if (isOpen())
        applyGroupFilter();
}

void MovesJournal::applyGroupFilter()
{
    // Any negative group shows all rows.
    if (m_groupId < 0) {
        m_moves.setFiltered(false);
        return;
    }
    m_moves.setFilter(QStringLiteral("TOVAR_GR_ID=%1").arg(m_groupId));
    m_moves.setFiltered(true);
}

// Sums every row of the open set. The sum with tax is also split by SPOSOPL 1, 2 and 3 into cash,
// bank and card, and other values go to none of them.
MovesTotals MovesJournal::totals() const
{
    MovesTotals totals;
    if (!isOpen())
        return totals;
    const Field *kolvo = m_moves.field(QStringLiteral("KOLVO"));
    const Field *summa = m_moves.field(QStringLiteral("SUMMA"));
    const Field *realiz = m_moves.field(QStringLiteral("SUMMA_REALIZ"));
    const Field *withTax = m_moves.field(QStringLiteral("SUMMA_W_NDS"));
    const Field *payment = m_moves.field(QStringLiteral("SPOSOPL"));
    totals.count = m_moves.rowCount();
    for (int row = 0; row < totals.count; ++row) {
        totals.kolvo += decimalAt(m_moves, row, kolvo, 3);
        totals.summa += decimalAt(m_moves, row, summa, 2);
        totals.summaRealiz += decimalAt(m_moves, row, realiz, 2);
        const Decimal sum = decimalAt(m_moves, row, withTax, 2);
        totals.summaWNds += sum;
        switch (m_moves.valueAt(row, payment).toInt()) {
        case 1: totals.cash += sum; break;
        case 2: totals.bank += sum; break;
        case 3: totals.card += sum; break;
        default: break;
        }
    }
    return totals;
}

// Finds the first row that is not below the typed values, comparing field by field over the sort
// order's search fields, so the rows are expected to follow that order.
bool MovesJournal::quickFind(const QStringList &texts)
{
    if (!isOpen() || m_moves.isEmpty())
        return false;
    const QStringList names = SearchFields(m_order);
    QList<const Field *> fields;
    QVariantList wanted;
    // Typed values are read up to the first blank one, so a date alone searches by date only. A
    // date or number that does not parse fails the search.
    for (int i = 0; i < names.size() && i < texts.size(); ++i) {
        if (texts.at(i).trimmed().isEmpty())
            break;
        const Field *field = m_moves.field(names.at(i));
        QVariant value;
        if (field->type() == FieldType::Date) {
            value = QDate::fromString(texts.at(i).trimmed(), RegionalForm::ShortDateFormat);
            if (!value.toDate().isValid())
                return false;
        } else if (field->isNumeric()) {
            bool ok = false;
            value = texts.at(i).trimmed().toLongLong(&ok);
            if (!ok)
                return false;
        } else {
            value = texts.at(i);
        }
        fields << field;
        wanted << value;
    }
    if (fields.isEmpty())
        return false;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // -1 below, 0 equal, 1 above the typed value.
    const auto compare = [&](int row, int i) {
        const QVariant value = m_moves.valueAt(row, fields.at(i));
        // A null value counts as below, so rows holding one are passed over.
        if (value.isNull())
            return -1;
        if (fields.at(i)->type() == FieldType::Date)
            return value.toDate() < wanted.at(i).toDate() ? -1 : value.toDate() > wanted.at(i).toDate() ? 1 : 0;
        if (fields.at(i)->isNumeric())
            return value.toLongLong() < wanted.at(i).toLongLong() ? -1 : value.toLongLong() > wanted.at(i).toLongLong() ? 1 : 0;
        // Text compares without case, by the collation of the default locale.
        const int c = collator.compare(value.toString(), wanted.at(i).toString());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    for (int row = 0; row < m_moves.rowCount(); ++row) {
        int c = 0;
        // The first field that differs decides, as in a sort on several keys: a typed date D with
        // number 12 passes rows dated D numbered below 12 and stops at the first one numbered 12
        // or above, or at a later date.
        for (int i = 0; i < fields.size() && c == 0; ++i)
            c = compare(row, i);
        if (c >= 0) {
            m_moves.moveTo(row);
            return true;
        }
    }
    // When every row is below, the cursor goes to the last row and the search still counts as
    // found.
    m_moves.last();
    return true;
}
