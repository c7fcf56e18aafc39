#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Decimal.h"

#include <QDate>
#include <QStringList>
#include <QVector>

class Session;
struct TMyUchetOptions;

// The sums under the journal of movements, over the lines in view.
struct MovesTotals
{
    int count = 0;
    Decimal kolvo = Decimal::fromUnits(0, 3);
    Decimal summa = Decimal::fromUnits(0, 2);
    Decimal summaRealiz = Decimal::fromUnits(0, 2);
    Decimal summaWNds = Decimal::fromUnits(0, 2);
    // SUMMA_W_NDS of the lines whose document is paid in cash, by bank, by card.
    Decimal cash = Decimal::fromUnits(0, 2);
    Decimal bank = Decimal::fromUnits(0, 2);
    Decimal card = Decimal::fromUnits(0, 2);

    // The panel's texts in the order stPos, stKolvo, stSumma, stSummaRealiz,
    // stSummaWNDS, stSummaWNDS1..3; all empty without lines.
    QStringList texts(const TMyUchetOptions &settings) const;
};

// "Журнал движений" without its window: every document line of a date range
// and of the current warehouse (a transfer at both ends; -2 all warehouses),
// one tab per group of kinds limited to the kinds the user may see, each line
// signed by its kind's journal sign; the orders, the quick search, the goods
// group filter and the totals.
class MovesJournal
{
public:
    enum class SortOrder { DateNumber, Article, Name };
    static constexpr int kTabCount = 5;
    static constexpr int kSortOrderCount = 3;

    explicit MovesJournal(Session &session);

    DataSet &moves() { return m_moves; }
    const DataSet &moves() const { return m_moves; }

    // The statement, one entry per line; the kind line and the ordering are
    // replaced on every opening.
    static QStringList BaseLines();
    static QString TabCaption(int tab);
    static QVector<int> TabKinds(int tab);
    // The kind line of a tab for a user who sees visibleKinds: only the
    // program's own kind numbers, and a condition that is never true when no
    // kind is left (no empty IN list).
    static QString KindsLine(int tab, const QVector<int> &visibleKinds);
    static QString OrderFields(SortOrder order);
    static QString SortCaption(SortOrder order);
    // The fields the quick search looks in, and their titles.
    static QStringList SearchFields(SortOrder order);
    static QStringList SearchTitles(SortOrder order);

    void setRange(const QDate &from, const QDate &to);
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    // "Журнал движений (01.01.2026 - 31.12.2026)".
    QString caption() const;

    // Takes effect at once when open.
    void setTab(int tab);
    int tab() const { return m_tab; }
    void setSortOrder(SortOrder order);
    SortOrder sortOrder() const { return m_order; }

    // Reads the lines of the range, tab and current warehouse; throws DatabaseError.
    void open();
    void close();
    bool isOpen() const { return m_moves.isActive(); }
    // Reads again keeping the current line.
    void reload();

    // Only the lines of goods lying directly in the group; -1 all lines.
    void setGroupFilter(int groupId);
    int groupFilter() const { return m_groupId; }

    MovesTotals totals() const;

    // Moves to the first line, in the current order, whose search fields are
    // not below the typed values (the first text for the first field, ...);
    // to the last line when every line is below. False when nothing is listed
    // or a typed value cannot be read as its field.
    bool quickFind(const QStringList &texts);

private:
    void defineFields();
    void setUpDisplay();
    void applyGroupFilter();

    Session &m_session;
    DataSet m_moves;
    QDate m_from;
    QDate m_to;
    int m_tab = 0;
    SortOrder m_order = SortOrder::DateNumber;
    int m_groupId = -1;
};
