/*
 * Checks the decision functions behind the document windows against table-driven rows, with no
 * window involved. Each data function builds rows from Rights made by user(), a document kind and
 * some flags. The matching test fetches one row, calls one static decide or rule function and
 * compares the result field by field. LineDialogLayout::decide also takes TMyUchetOptions, and
 * DocumentLayout::decide takes a kind and an oper value. DocumentClosing is checked in two steps:
 * first the question, then the outcome. JournalRules is a plain struct whose flags are set before
 * canCopy is called.
 */
#include "common/Rights.h"
#include "common/UchetOptions.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentWindowRules.h"
#include "documents/JournalRules.h"
#include "documents/LineDialogRules.h"

#include <QTest>

// These declarations let QTest::addColumn and QFETCH carry Rights and the DocumentLayout and
// DocumentClosing enums inside data rows; without them these columns would not compile.
Q_DECLARE_METATYPE(Rights)
Q_DECLARE_METATYPE(DocumentLayout::Direction)
Q_DECLARE_METATYPE(DocumentClosing::Mode)
Q_DECLARE_METATYPE(DocumentClosing::Question)
Q_DECLARE_METATYPE(DocumentClosing::Answer)
Q_DECLARE_METATYPE(DocumentClosing::Outcome)

namespace {

// A user of the program (1 manager, 2 seller) with the cost view (RM) and the
// price rights given, allowed to see the kinds given.
Rights user(int appKind, int rm = 0, bool changesSalePrices = false, bool choosesPriceKind = false,
            const QVector<int> &kinds = {})
{
    // Only the fields named by the arguments are set, and every other access field keeps the
    // default of a new TDOSTUPState, so KindsAny stays empty unless kinds is passed.
    TDOSTUPState record;
    record.RM = rm;
    record.PROD_EN_CHCENA = changesSalePrices;
    record.COM_SEL_REALCENA_EN = choosesPriceKind;
    record.KindsAny = kinds;
    return Rights(record, appKind);
}

// Keeps the order of the derived documents, so comparing its result with a QList checks both which
// kinds are offered and their order.
QList<int> kindsOf(const QVector<DerivedDocument> &derived)
{
    QList<int> kinds;
    for (const DerivedDocument &d : derived)
        kinds << d.kind;
    return kinds;
}

} // namespace

// The decisions of the document windows, taken without a window: what the
// line dialog shows and lets the user type, how the document window is laid
// out and closes, what the journal allows.
class TestWindowRules : public QObject
{
    Q_OBJECT

private slots:
    // Columns read as rights, kind and component flag, then the five expected answers; among the
    // seller rows only changesSalePrices turns salePriceTyped on, while the manager may always
    // type the sale price.
    void lineDialog_data()
    {
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("component");
        QTest::addColumn<bool>("costsShown");
        QTest::addColumn<bool>("salePriceTyped");
        QTest::addColumn<bool>("priceKindEditable");
        QTest::addColumn<bool>("destinationPlaceShown");
        QTest::addColumn<bool>("stockShown");
        QTest::newRow("manager's sale") << user(1) << int(Realiz) << false << true << true << false << false << true;
        QTest::newRow("restricted view hides costs") << user(1, 1) << int(Realiz) << false << false << true << false << false << true;
        QTest::newRow("seller without the price right") << user(2) << int(Realiz) << false << false << false << false << false << true;
        QTest::newRow("seller with the price right") << user(2, 0, true) << int(Realiz) << false << false << true << false << false << true;
        // For a component the seller sees costs with RM 0 and loses them with RM 1; stock is
        // hidden in both component rows.
        QTest::newRow("seller sees a component's cost") << user(2) << int(Sborka) << true << true << false << false << false << false;
        QTest::newRow("restricted seller's component") << user(2, 1) << int(Sborka) << true << false << false << false << false << false;
        QTest::newRow("price kind with its right") << user(1, 0, false, true) << int(Realiz) << false << true << true << true << false << true;
        // Only the two transfer kinds show the destination place, and every other row expects it
        // hidden.
        QTest::newRow("transfer's destination place") << user(1) << int(Perem) << false << true << true << false << true << true;
        QTest::newRow("transfer order's destination place") << user(1) << int(ZakPerem) << false << true << true << false << true << true;
        QTest::newRow("receipt has no destination") << user(1) << int(Prihod) << false << true << true << false << false << false;
    }
    // Each row is decided with default settings, and salePriceTyped is checked through
    // readOnlyFields rather than through a flag of its own.
    void lineDialog()
    {
        QFETCH(Rights, rights);
        QFETCH(int, kind);
        QFETCH(bool, component);
        QFETCH(bool, costsShown);
        QFETCH(bool, salePriceTyped);
        QFETCH(bool, priceKindEditable);
        QFETCH(bool, destinationPlaceShown);
        QFETCH(bool, stockShown);
        const LineDialogLayout layout = LineDialogLayout::decide(kind, component, rights, TMyUchetOptions());
        QCOMPARE(layout.costsShown, costsShown);
        // Field rules are checked only for ordinary lines, because a component's readOnlyFields is
        // empty, as lineDialogFollowsTheSettings shows, and every contains check below would then
        // fail.
        if (!component) {
            // Price and sum go together: when the user may not type the sale price, both
            // CENA_REALIZB and SUMMA_REALIZB must be read-only.
            QCOMPARE(!layout.readOnlyFields.contains(QStringLiteral("CENA_REALIZB")), salePriceTyped);
            QCOMPARE(!layout.readOnlyFields.contains(QStringLiteral("SUMMA_REALIZB")), salePriceTyped);
            // Taxes and the sums with them are always computed, never typed.
            for (const char *computed : {"SUMMA_NDS", "SUMMA_NDS2", "CENA_W_NDS", "SUMMA_W_NDS"})
                QVERIFY2(layout.readOnlyFields.contains(QLatin1String(computed)), computed);
            // The discount stays writable in every ordinary row, whatever the rights.
            QVERIFY(!layout.readOnlyFields.contains(QStringLiteral("SKIDKAPR")));
        }
        QCOMPARE(layout.priceKindEditable, priceKindEditable);
        QCOMPARE(layout.destinationPlaceShown, destinationPlaceShown);
        QCOMPARE(layout.stockShown, stockShown);
    }

    // Default options hide places, second tax and order info. Turning on the three options shows
    // all three parts. The sale kind shows its sales part in both cases, while the receipt kind
    // does not.
    void lineDialogFollowsTheSettings()
    {
        TMyUchetOptions options;
        LineDialogLayout layout = LineDialogLayout::decide(Realiz, false, user(1), options);
        QVERIFY(!layout.placesShown && !layout.secondTaxShown && !layout.orderInfoShown);
        QVERIFY(layout.salesShown);
        options.USE_SLOCAT = options.USENALOG2F = options.SHOW_ZAKINFO = true;
        layout = LineDialogLayout::decide(Realiz, false, user(1), options);
        QVERIFY(layout.placesShown && layout.secondTaxShown && layout.orderInfoShown);
        QVERIFY(!LineDialogLayout::decide(Prihod, false, user(1), options).salesShown);
        // A component has neither places nor sales prices.
        layout = LineDialogLayout::decide(Sborka, true, user(1), options);
        QVERIFY(!layout.placesShown && !layout.salesShown && layout.readOnlyFields.isEmpty());
    }

    void documentLayout_data()
    {
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("oper");
        QTest::addColumn<DocumentLayout::Direction>("direction");
        QTest::addColumn<bool>("sumShown");
        QTest::addColumn<bool>("makeDocShown");
        QTest::addColumn<QList<int>>("makeKinds");
        // This vector grants every kind any row may offer, so the receipt row shows Prihod's full
        // list. The next row grants only Realiz and CagentRaschet and expects just those, in the
        // same order.
        const QVector<int> all{PrihodVoz, Rashod, Realiz, Perem, CagentRaschet, RealizVoz, SchetFact, PrihKassa};
        QTest::newRow("receipt") << user(1, 0, false, false, all) << int(Prihod) << 1 << DocumentLayout::Direction::ToWarehouse
                                 << true << true << QList<int>{PrihodVoz, Rashod, Realiz, Perem, CagentRaschet};
        QTest::newRow("kinds the user may not see are not offered")
            << user(1, 0, false, false, {Realiz, CagentRaschet}) << int(Prihod) << 1 << DocumentLayout::Direction::ToWarehouse
            << true << true << QList<int>{Realiz, CagentRaschet};
        // With RM 1 the sum is hidden, but derived documents can still be made. The seller row
        // hides both, yet its expected makeKinds list is still full, so hiding the make button
        // does not empty the list.
        QTest::newRow("restricted view hides the sum")
            << user(1, 1, false, false, all) << int(Realiz) << -1 << DocumentLayout::Direction::FromWarehouse << false << true
            << QList<int>{RealizVoz, SchetFact, PrihKassa, CagentRaschet};
        QTest::newRow("seller makes nothing and sees no sum")
            << user(2, 0, false, false, all) << int(Realiz) << -1 << DocumentLayout::Direction::FromWarehouse << false << false
            << QList<int>{RealizVoz, SchetFact, PrihKassa, CagentRaschet};
        // Direction does not follow oper alone. The cash and opening-balance rows pass oper 1 and
        // expect Warehouse, while the receipt and return rows with the same oper expect
        // ToWarehouse.
        QTest::newRow("kind without stock movement") << user(1) << int(Schet) << 0 << DocumentLayout::Direction::Warehouse << true
                                                     << true << QList<int>{};
        QTest::newRow("cash has no direction") << user(1) << int(PrihKassa) << 1 << DocumentLayout::Direction::Warehouse << true
                                               << false << QList<int>{};
        QTest::newRow("opening balance of counterparties") << user(1) << int(VvodOstSoob) << 1
                                                           << DocumentLayout::Direction::Warehouse << true << false << QList<int>{};
        QTest::newRow("return") << user(1) << int(RealizVoz) << 1 << DocumentLayout::Direction::ToWarehouse << true << false
                                << QList<int>{};
    }
    // Three expectations are derived rather than tabled. Columns are enabled exactly when the
    // rights see costs, components show only for Sborka and Razborka, and the cheque print shows
    // only for Realiz and RealizVoz.
    void documentLayout()
    {
        QFETCH(Rights, rights);
        QFETCH(int, kind);
        QFETCH(int, oper);
        QFETCH(DocumentLayout::Direction, direction);
        QFETCH(bool, sumShown);
        QFETCH(bool, makeDocShown);
        QFETCH(QList<int>, makeKinds);
        const DocumentLayout layout = DocumentLayout::decide(kind, oper, rights);
        QCOMPARE(layout.direction, direction);
        QCOMPARE(layout.sumShown, sumShown);
        QCOMPARE(layout.columnsEnabled, rights.seesCosts());
        QCOMPARE(layout.makeDocShown, makeDocShown);
        QCOMPARE(kindsOf(layout.makeKinds), makeKinds);
        QCOMPARE(layout.componentsShown, kind == Sborka || kind == Razborka);
        QCOMPARE(layout.printChequeShown, kind == Realiz || kind == RealizVoz);
    }

    // The rows expect a transfer's warehouse to be editable whenever the document is. A sale's
    // warehouse is editable only with currentWarehouse -2, and a closed document's warehouse never
    // is.
    void warehouseEditable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("currentWarehouse");
        QTest::addColumn<bool>("result");
        QTest::newRow("transfer's source") << int(Perem) << true << 1 << true;
        QTest::newRow("closed transfer") << int(Perem) << false << 1 << false;
        QTest::newRow("sale at one warehouse") << int(Realiz) << true << 1 << false;
        QTest::newRow("sale at all warehouses") << int(Realiz) << true << -2 << true;
        QTest::newRow("closed sale at all warehouses") << int(Realiz) << false << -2 << false;
    }
    void warehouseEditable()
    {
        QFETCH(int, kind);
        QFETCH(bool, editable);
        QFETCH(int, currentWarehouse);
        QFETCH(bool, result);
        QCOMPARE(WarehouseEditable(kind, editable, currentWarehouse), result);
    }

    // Mode and modified decide the question. isNew, editable and the answer decide the outcome.
    // When the question is None, the answer column is not used.
    void closing_data()
    {
        QTest::addColumn<DocumentClosing::Mode>("mode");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<DocumentClosing::Question>("question");
        QTest::addColumn<DocumentClosing::Answer>("answer");
        QTest::addColumn<DocumentClosing::Outcome>("outcome");
        using C = DocumentClosing;
        // Save mode asks even for an unmodified document. Frame and Discard ask only when
        // modified, and then they ask about saving changes.
        QTest::newRow("save asks, yes saves") << C::Mode::Save << false << false << true << C::Question::Save << C::Answer::Yes
                                              << C::Outcome::Save;
        QTest::newRow("save asks, no discards") << C::Mode::Save << true << false << true << C::Question::Save << C::Answer::No
                                                << C::Outcome::Discard;
        QTest::newRow("cancel stays") << C::Mode::Frame << true << false << true << C::Question::SaveChanges << C::Answer::Cancel
                                      << C::Outcome::Stay;
        QTest::newRow("changed, yes saves") << C::Mode::Discard << true << false << true << C::Question::SaveChanges
                                            << C::Answer::Yes << C::Outcome::Save;
        // With editable false, a Yes still ends in Discard, so a read-only document is never
        // written whatever the answer.
        QTest::newRow("read-only is never saved") << C::Mode::Save << false << false << false << C::Question::Save
                                                  << C::Answer::Yes << C::Outcome::Discard;
        QTest::newRow("untouched closes") << C::Mode::Frame << false << false << true << C::Question::None << C::Answer::No
                                          << C::Outcome::Close;
        // With no question, a new editable document is discarded rather than closed, while a new
        // read-only one simply closes.
        QTest::newRow("untouched new one is not kept") << C::Mode::Discard << false << true << true << C::Question::None
                                                       << C::Answer::No << C::Outcome::Discard;
        QTest::newRow("new read-only one closes") << C::Mode::Frame << false << true << false << C::Question::None
                                                  << C::Answer::No << C::Outcome::Close;
    }
    // Decides closing the way a window would: first whether to ask, then either the outcome after
    // the answer or, with no question, the outcome from isNew and editable.
    void closing()
    {
        QFETCH(DocumentClosing::Mode, mode);
        QFETCH(bool, modified);
        QFETCH(bool, isNew);
        QFETCH(bool, editable);
        QFETCH(DocumentClosing::Question, question);
        QFETCH(DocumentClosing::Answer, answer);
        QFETCH(DocumentClosing::Outcome, outcome);
        QCOMPARE(DocumentClosing::question(mode, modified), question);
        QCOMPARE(question == DocumentClosing::Question::None ? DocumentClosing::withoutQuestion(isNew, editable)
                                                             : DocumentClosing::afterAnswer(answer, editable),
                 outcome);
    }

    // Levels 2 and 4 copy from a non-empty list and level 3 never copies. An empty list stops
    // copying even at level 2.
    void journalCopiesOnlyWhatIsListed_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("listEmpty");
        QTest::addColumn<bool>("copy");
        QTest::newRow("full access") << 2 << false << true;
        QTest::newRow("empty list") << 2 << true << false;
        QTest::newRow("create without delete") << 4 << false << true;
        QTest::newRow("view only") << 3 << false << false;
    }
    void journalCopiesOnlyWhatIsListed()
    {
        QFETCH(int, level);
        QFETCH(bool, listEmpty);
        QFETCH(bool, copy);
        JournalRules rules;
        // Both preconditions are set true, so the rows vary only the access level and the
        // empty-list flag.
        rules.connected = rules.periodOpen = true;
        rules.accessLevel = level;
        QCOMPARE(rules.canCopy(listEmpty), copy);
    }
};

// No application object is created, since no row builds a widget.
QTEST_APPLESS_MAIN(TestWindowRules)
#include "tst_windowrules.moc"
