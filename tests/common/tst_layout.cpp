/*
 * Qt Test suite for grid column sets and window layout: BuildColumnSet fills a set by grid kind
 * and rights, ApplyColumnSet and ApplyColumnWidths put it on a QTableView through a DataSetModel,
 * ReadColumnWidths copies widths back, and LayoutStore saves and loads sets, window sizes and
 * splitter panels under the forms() prefix in a Registry. Before each test, init points
 * KALMIRA_CONFIG_DIR at a fresh temporary directory and resets the work state to a connected login
 * with cleared rights. The rights() helper turns that state into the Rights given to
 * BuildColumnSet and the debug settings. Writes happen in an inner scope whose Registry ends
 * before a new one reads back, as across a restart.
 */
#include "WidgetFinder.h"
#include "common/ColumnSet.h"
#include "common/GridLayout.h"
#include "common/LayoutStore.h"
#include "common/TFrameOkCancel.h"
#include "common/TfrmVisColumns.h"
#include "common/Rights.h"
#include "common/WorkState.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/settings/Registry.h"

#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Window and grid layout: the column sets by grid kind, what the workstation
// keeps of them and of window placement across a restart, the column dialog,
// and the two debug settings, which never reveal costs to RM <> 0.
class TestLayout : public QObject
{
    Q_OBJECT

private:
    // The work state and rights a login would leave.
    TGLState m_work;
    // Only RM is set by the tests; init and cleanup clear it, so a value set by one data row never
    // reaches the next test.
    TDOSTUPState m_rights;
    // When nobody is connected a default Rights is returned, and columnSetFollowsWorkState expects
    // that to see no costs even with RM 0.
    Rights rights() const { return m_work.Connected ? Rights(m_rights, m_work.AppKind) : Rights(); }

    // Replaced in init, so each test starts from an empty settings directory and the previous one
    // is removed with the old QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Ends in a backslash so a form key from LayoutStore::FormKey is appended directly; an empty
    // key therefore addresses the Forms key itself.
    static QString forms() { return QStringLiteral("Software\\Velorin\\KALMIRA Складской учет\\kalmanager\\Forms\\"); }

    // Field names of a set, "*" after those visible by default.
    static QStringList describe(const TMyColumns &columns)
    {
        QStringList result;
        // Set order is kept, so comparing against an expected list checks order as well as
        // membership and default visibility; a visible NAME becomes "NAME*".
        for (const TMyColumn &column : columns)
            result << column.FieldName + (column.Visible ? QStringLiteral("*") : QString());
        return result;
    }
    // Returns the first column with that field name, or nullptr; tests compare against nullptr to
    // check that a field was left out of a set.
    static const TMyColumn *find(const TMyColumns &columns, const QString &fieldName)
    {
        for (const TMyColumn &column : columns)
            if (column.FieldName == fieldName)
                return &column;
        return nullptr;
    }
    static TMyColumn *find(TMyColumns &columns, const QString &fieldName)
    {
        // The const_cast only removes the constness std::as_const added, since the container
        // passed in is itself mutable.
        return const_cast<TMyColumn *>(find(std::as_const(columns), fieldName));
    }

    // A dataset with a string field per name, plus the fields of a set.
    static void addFields(DataSet &dataSet, const QStringList &names)
    {
        // Names already present are skipped, so addSetFields and a later addFields with
        // overlapping names never add a field twice.
        for (const QString &name : names)
            if (!dataSet.findField(name))
                dataSet.addField(name, FieldType::String, 20);
    }
    static void addSetFields(DataSet &dataSet, const TMyColumns &columns)
    {
        for (const TMyColumn &column : columns)
            addFields(dataSet, {column.FieldName});
    }

    static QStringList gridCaptions(const QTableView &grid)
    {
        QStringList result;
        // Reads whatever model the grid holds, so it also works on a bare grid after
        // ApplyColumnSet has given it one.
        for (int i = 0; i < grid.model()->columnCount(); ++i)
            result << grid.model()->headerData(i, Qt::Horizontal).toString();
        return result;
    }
    static QStringList gridFields(const QTableView &grid)
    {
        QStringList result;
        // The model's column list is the fields the grid shows, in display order, which may differ
        // from dataset field order.
        const auto *model = qobject_cast<const DataSetModel *>(grid.model());
        for (const GridColumn &column : model->columns())
            result << column.fieldName;
        return result;
    }
    static QStringList visibleFields(const DataSet &dataSet)
    {
        QStringList result;
        // Dataset order, not set order: applyShowsVisibleColumnsInSetOrder relies on this to tell
        // grid order apart from field visibility.
        for (const Field *field : dataSet.fields())
            if (field->isVisible())
                result << field->name();
        return result;
    }

    // A window with one grid over a dataset, named as the windows name them.
    struct GridWindow
    {
        // Its objectName gives LayoutStore the form key; the grid's objectName gives the sub-key
        // beneath it.
        QWidget window;
        QTableView *grid;
        DataSet dataSet;
        DataSetModel *model;

        // The grid is parented to the window and the model to the grid, so both go away with the
        // window; the dataset is a plain member.
        GridWindow(const QString &windowName, const QString &gridName)
        {
            window.setObjectName(windowName);
            grid = new QTableView(&window);
            grid->setObjectName(gridName);
            model = new DataSetModel(&dataSet, grid);
            model->bindSelection(grid);
        }
    };

private slots:
    void init()
    {
        // Each test gets its own directory, so nothing saved by one test is loaded by another.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Set before any Registry is created in the test, so every settings object the test builds
        // sees this directory.
        qputenv("KALMIRA_CONFIG_DIR", m_dir->path().toUtf8());
        m_work = TGLState();
        // Connected by default so rights() reflects m_rights; rows that test a logged-out state
        // clear it again.
        m_work.Connected = true;
        m_rights.clear();
    }
    void cleanup()
    {
        // Mirrors init so the connection and rights a data row set do not leak past the test.
        m_work = TGLState();
        m_rights.clear();
    }

    // ---- column sets by kind

    void columnSetsByKind_data()
    {
        // kind picks the grid, rm the user's rights value, appKind the program; rows name 1
        // manager and 2 seller.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rm");
        QTest::addColumn<int>("appKind");
        QTest::addColumn<QStringList>("expected");

        // Journal sets share head and tail; only what sits between them depends on rm and appKind.
        const QStringList journalHead{"KINDDOC_NAME*", "DATEDOC*", "NUMBERDOC*"};
        const QStringList journalTail{"SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS",
                                      "SUMMA_NDS2", "SUMMA_W_NDS", "DOPINF*", "COMMENT*", "SKLAD_NAME",
                                      "SKLADKOR_NAME", "POSTAV_NAME", "SOTRUD_FIO", "OBEKT_NAME", "POKUP_NAME",
                                      "FIRMA_NAME", "CREATOR_LOGIN", "MODIFIER_LOGIN", "OSNOVANIE",
                                      "CHECK_PRINTED", "DOSTFAKT", "DOSTDATE"};
        // SUMMA appears only for a manager with rm 0; rm 1 or the seller program drop it, while
        // the tail's hidden sale sums stay.
        QTest::newRow("22 manager rm 0") << 22 << 0 << 1 << journalHead + QStringList{"SUMMA"} + journalTail;
        QTest::newRow("22 manager rm 1") << 22 << 1 << 1 << journalHead + journalTail;
        QTest::newRow("22 seller rm 0") << 22 << 0 << 2 << journalHead + journalTail;

        const QStringList lineHead{"ARTIKUL*", "ELEMENT_EAN13", "ELEMENT_NAME*", "SERIAL", "PARAM1_NAME",
                                   "PARAM2_NAME", "PARAM3_NAME", "PARAM4_NAME", "KOLVO*", "EDIZM_NAME*"};
        // Kind 1 keeps CENA and SUMMA visible for rm 0 in both programs and drops them for rm 1.
        QTest::newRow("1 rm 0") << 1 << 0 << 1
                                << lineHead + QStringList{"CENA*", "SUMMA*", "SLOCAT_NAME", "SLOCATKOR_NAME"};
        QTest::newRow("1 rm 1") << 1 << 1 << 1 << lineHead + QStringList{"SLOCAT_NAME", "SLOCATKOR_NAME"};
        QTest::newRow("1 seller rm 0") << 1 << 0 << 2
                                       << lineHead + QStringList{"CENA*", "SUMMA*", "SLOCAT_NAME", "SLOCATKOR_NAME"};

        const QStringList saleTail{"CENA_REALIZB", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA", "CENA_REALIZ",
                                   "SUMMA_REALIZ*", "STAVKA_NDS", "STAVKA_NDS2", "SUMMA_NDS*", "SUMMA_NDS2",
                                   "CENA_W_NDS", "SUMMA_W_NDS*", "SLOCAT_NAME"};
        // Kind 2 differs from kind 1: CENA, SUMMA and NACENKA appear only for a manager with rm 0,
        // so a seller with rm 0 gets lineHead plus saleTail alone.
        QTest::newRow("2 manager rm 0") << 2 << 0 << 1 << lineHead + QStringList{"CENA", "SUMMA", "NACENKA"} + saleTail;
        QTest::newRow("2 manager rm 1") << 2 << 1 << 1 << lineHead + saleTail;
        QTest::newRow("2 seller rm 0") << 2 << 0 << 2 << lineHead + saleTail;

        const QStringList bookHead{"KOD", "ARTIKUL*", "EAN13", "KRNAME*", "NAME*", "USLUGAF_NAME", "PROIZVOD",
                                   "NOMTD", "CURPOSTAV_NAME", "DEF_EDIZM_NAME*"};
        const QStringList bookTail{"PROD_CENA1", "PROD_CENA2", "PROD_CENA3", "PROD_CENA4", "PROD_CENA5",
                                   "PROD_CENA6", "PROD_CENA7", "PROD_CENA8", "NZOSTATOK", "SBORKA_NAME",
                                   "IMAGE_EXISTS", "DESCR", "KOEF1", "KOEF2"};
        // The cost price CENA_UCH is kept only for rm 0; any nonzero rm, here 2, removes it.
        QTest::newRow("3 rm 0") << 3 << 0 << 1 << bookHead + QStringList{"CENA_UCH"} + bookTail;
        QTest::newRow("3 rm 2") << 3 << 2 << 1 << bookHead + bookTail;

        // Kinds without cost columns are checked with rm 1 only, since their sets hold no column
        // that rights could remove.
        QTest::newRow("4") << 4 << 1 << 1 << QStringList{"ID*", "NAME*", "FULLNAME*", "OKEI_KOD*"};
        QTest::newRow("5") << 5 << 1 << 1 << QStringList{"PAR_ID*", "NAME*"};
        QTest::newRow("7") << 7 << 1 << 1 << QStringList{"LID*", "NAME*", "REALIZ_NAME*", "MOL_FIO*"};
        QTest::newRow("21") << 21 << 1 << 1 << QStringList{"LID*", "NAME*", "FULLSLADR*", "REALIZNAME", "MOL_FIO"};
        QTest::newRow("9") << 9 << 1 << 1
                           << QStringList{"TABNOM*", "FAM*", "IMJ*", "OTC*", "DOLGNOST*", "PSER", "PNUM", "PDATEV",
                                          "PVYDAL"};
        QTest::newRow("10") << 10 << 1 << 1
                            << QStringList{"ID*", "NAME*", "KINDOB_NAME*", "ADRES*", "MOL_FIO*", "DOLGNOST*",
                                           "GOSNOM*", "COMMENT*"};
        QTest::newRow("20") << 20 << 1 << 1 << QStringList{"ID*", "NAME*", "NAMEOTDEL*"};

        const QStringList cagentTail{"ADRESFK", "ADRESUR", "TELEFON", "INN", "KPP", "NAME_BANK", "BIK", "RSCHET",
                                     "KSCHET", "COMMENT", "NDSVAR_NAME", "STAVKANDS", "REALIZ_NAME"};
        QTest::newRow("14") << 14 << 1 << 1 << QStringList{"ID*", "NAME*", "KINDCAGENT_NAME*"} + cagentTail;
        QTest::newRow("18") << 18 << 1 << 1 << QStringList{"ID*", "NAME*"} + cagentTail;
        QTest::newRow("12") << 12 << 1 << 1 << QStringList{"LOGIN*", "PASSWD", "PASSWD_DISP*", "FIO*", "COMMENT*"};
        QTest::newRow("13") << 13 << 1 << 1
                            << QStringList{"DATE_1*", "DATE_2*", "STATUS_NAME*", "DOCS_CNT*", "SUM_OST*",
                                           "SUM_OSTSOTR", "SUM_CAGENT", "SUM_KS", "SUM_OST1*", "SUM_OSTSOTR1",
                                           "SUM_CAGENT1", "SUM_KS1"};

        const QStringList movesHead{"KINDDOC_NAME*", "DATEDOC*", "NUMBERDOC*"};
        const QStringList movesMiddle{"EDIZM_NAME*", "KOLVO*"};
        const QStringList movesCost{"CENA*", "SUMMA*"};
        const QStringList movesTail{"CENA_REALIZ*", "SUMMA_REALIZ*", "CENA_W_NDS*", "SUMMA_W_NDS*",
                                    "CREATOR_LOGIN*", "MODIFIER_LOGIN*"};
        const QStringList movesPlaces{"POSTAV_NAME", "SOTRUD_NAME", "OBEKT_NAME", "SKLAD_NAME", "SKLADKOR_NAME",
                                      "POKUP_NAME"};
        // Kind 15 and 17 share the head, cost and tail; 17 swaps the goods fields and appends
        // hidden place columns, and rm 1 drops only movesCost.
        QTest::newRow("15 rm 0") << 15 << 0 << 1
                                 << movesHead + QStringList{"ELEMENT_ARTIKUL*", "ELEMENT_NAME*"} + movesMiddle
                                        + movesCost + movesTail;
        QTest::newRow("17 rm 0") << 17 << 0 << 1
                                 << movesHead + QStringList{"TOVAR_ARTIKUL*", "TOVAR_NAME*"} + movesMiddle
                                        + movesCost + movesTail + movesPlaces;
        QTest::newRow("17 rm 1") << 17 << 1 << 1
                                 << movesHead + QStringList{"TOVAR_ARTIKUL*", "TOVAR_NAME*"} + movesMiddle
                                        + movesTail + movesPlaces;
        // Stock kind 16 loses just SUMMA for rm 1, leaving SKLAD_NAME last.
        QTest::newRow("16 rm 0") << 16 << 0 << 1
                                 << QStringList{"ELEMENT_ARTIKUL*", "ELEMENT_NAME*", "EDIZM_NAME*", "KOLVO*",
                                                "SUMMA*", "SKLAD_NAME*"};
        QTest::newRow("16 rm 1") << 16 << 1 << 1
                                 << QStringList{"ELEMENT_ARTIKUL*", "ELEMENT_NAME*", "EDIZM_NAME*", "KOLVO*",
                                                "SKLAD_NAME*"};
        QTest::newRow("19") << 19 << 1 << 1
                            << QStringList{"ID*", "KINDAPPL_NAME*", "OPER_NAME*", "DETAIL*", "DT*", "USER_LOGIN*",
                                           "DOC_ID", "MOVE_ID", "TOVAR_ID", "ITEM_ID", "STFLAG", "FNFLAG"};
        // Kind 6 has no set, so the result must be empty, which also proves the leftover seed
        // column is removed.
        QTest::newRow("unknown kind") << 6 << 0 << 1 << QStringList{};
    }
    void columnSetsByKind()
    {
        QFETCH(int, kind);
        QFETCH(int, rm);
        QFETCH(int, appKind);
        QFETCH(QStringList, expected);

        // Seeded with a visible column of width 5 so each row checks that BuildColumnSet replaces
        // the contents rather than appending.
        TMyColumns columns{{QStringLiteral("LEFT_OVER"), QStringLiteral("x"), true, 5}};
        BuildColumnSet(columns, kind, rm, appKind);
        QCOMPARE(describe(columns), expected);
        // Every built column starts with width -1, the unset width, and a caption; the failure
        // message names the field lacking one.
        for (const TMyColumn &column : std::as_const(columns)) {
            QCOMPARE(column.Width, -1);
            QVERIFY2(!column.Caption.isEmpty(), qPrintable(column.FieldName));
        }
    }

    void captionsOfSets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        // Captions are checked for a sample of fields per kind, including cost-only ones, against
        // the exact strings the set holds.
        QTest::newRow("journal kind") << 22 << "KINDDOC_NAME" << "Вид документа";
        QTest::newRow("journal receipt flag") << 22 << "CHECK_PRINTED" << "Чек рапечатан";
        QTest::newRow("line place") << 1 << "SLOCATKOR_NAME" << "Место хранения(перемещение)";
        QTest::newRow("sale tax") << 2 << "SUMMA_NDS" << "Сумма налога1";
        QTest::newRow("sale mark-up") << 2 << "NACENKA" << "Наценка";
        QTest::newRow("book price 8") << 3 << "PROD_CENA8" << "ПЦ8 (продажная цена 8)";
        QTest::newRow("book cost") << 3 << "CENA_UCH" << "УЦ (учетная цена)";
        QTest::newRow("units code") << 4 << "OKEI_KOD" << "Код ОКЕИ";
        QTest::newRow("periods") << 13 << "SUM_CAGENT1" << "ОК-к/а (ост. кон на к/агентах)";
        QTest::newRow("moves goods") << 17 << "TOVAR_ARTIKUL" << "Артикул";
        QTest::newRow("moves price") << 15 << "CENA_REALIZ" << "Цена реализ.";
        QTest::newRow("stock unit") << 16 << "EDIZM_NAME" << "Ед.изм.";
        QTest::newRow("log") << 19 << "FNFLAG" << "Закончена";
        QTest::newRow("firm bank") << 18 << "NAME_BANK" << "Банк";
    }
    void captionsOfSets()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        TMyColumns columns;
        // Built for rm 0 and appKind 1, the widest case, so cost-only fields such as NACENKA and
        // CENA_UCH exist to be found.
        BuildColumnSet(columns, kind, 0, 1);
        const TMyColumn *column = find(columns, field);
        // Stops the row before column is dereferenced when the field is missing from the set.
        QVERIFY(column);
        QCOMPARE(column->Caption, caption);
    }

    // Without an rm of its own the set follows the logged-in user and the program.
    void columnSetFollowsWorkState_data()
    {
        // cost is whether lines show CENA; managerCost whether sale lines show NACENKA, which
        // needs appKind 1 as well.
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("rm");
        QTest::addColumn<int>("appKind");
        QTest::addColumn<bool>("cost");
        QTest::addColumn<bool>("managerCost");
        QTest::newRow("manager rm 0") << true << 0 << 1 << true << true;
        QTest::newRow("seller rm 0") << true << 0 << 2 << true << false;
        QTest::newRow("manager rm 1") << true << 1 << 1 << false << false;
        QTest::newRow("nobody logged in") << false << 0 << 1 << false << false;
    }
    void columnSetFollowsWorkState()
    {
        QFETCH(bool, connected);
        QFETCH(int, rm);
        QFETCH(int, appKind);
        QFETCH(bool, cost);
        QFETCH(bool, managerCost);
        m_work.Connected = connected;
        m_work.AppKind = appKind;
        m_rights.RM = rm;
        // seesCosts depends on connection and RM only; the seller row with rm 0 still sees costs.
        QCOMPARE(rights().seesCosts(), cost);

        TMyColumns lines;
        // The Rights overload takes rm and program from the login, replacing the explicit numbers
        // of the other tests.
        BuildColumnSet(lines, 1, rights());
        QCOMPARE(find(lines, QStringLiteral("CENA")) != nullptr, cost);
        TMyColumns sales;
        BuildColumnSet(sales, 2, rights());
        QCOMPARE(find(sales, QStringLiteral("NACENKA")) != nullptr, managerCost);
        // SUMMA_REALIZ is a sale sum, not a cost, so it stays in every row, the logged-out one
        // included.
        QVERIFY(find(sales, QStringLiteral("SUMMA_REALIZ")));
    }

    // ---- keys

    void windowKeys_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("key");
        // The lowercase "frm" prefix is swapped for a "Form" suffix; names without that exact
        // prefix, or empty ones, give an empty key.
        QTest::newRow("main") << "frmMain" << "MainForm";
        QTest::newRow("journal") << "frmJournalDocs" << "JournalDocsForm";
        QTest::newRow("no prefix") << "Main" << "";
        QTest::newRow("capital prefix") << "FrmMain" << "";
        QTest::newRow("empty") << "" << "";
    }
    void windowKeys()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, key);
        QCOMPARE(LayoutStore::FormKey(objectName), key);

        // The values land under that key (directly under Forms without one).
        QWidget window;
        window.setObjectName(objectName);
        // The window is never shown, so the size saved is the widget's own size.
        window.resize(333, 222);
        {
            // The scope ends the writing Registry and store before a fresh Registry reads, as
            // across a restart.
            Registry registry;
            LayoutStore store(registry, forms());
            QVERIFY(store.SaveWindowSize(&window));
        }
        const Registry registry;
        // With an empty key the values are read from the Forms key itself, matching the rows
        // without a prefix.
        QCOMPARE(registry.readInteger(forms() + key, QStringLiteral("Width"), 0), 333);
        QCOMPARE(registry.readInteger(forms() + key, QStringLiteral("Height"), 0), 222);
    }

    void gridKeys_data()
    {
        QTest::addColumn<QString>("subName");
        QTest::addColumn<QString>("path");
        // A grid's key is the form key, then the optional sub-name, then the grid's objectName.
        QTest::newRow("without sub-name") << "" << "JournalDocsForm\\dbgDocs";
        QTest::newRow("with sub-name") << "Tab3" << "JournalDocsForm\\Tab3\\dbgDocs";
    }
    void gridKeys()
    {
        QFETCH(QString, subName);
        QFETCH(QString, path);
        QWidget window;
        window.setObjectName(QStringLiteral("frmJournalDocs"));
        // A plain QWidget is enough here: saving a set needs only the window and grid names.
        QWidget grid(&window);
        grid.setObjectName(QStringLiteral("dbgDocs"));
        // DATEDOC is hidden with a width, COMMENT visible with width -1, so both kinds of value
        // are written.
        TMyColumns columns{{QStringLiteral("DATEDOC"), QStringLiteral("Дата"), false, 77},
                           {QStringLiteral("COMMENT"), QStringLiteral("Комментарий"), true, -1}};
        {
            Registry registry;
            LayoutStore store(registry, forms());
            QVERIFY(store.SaveColumnSet(&window, &grid, columns, subName));
        }
        const Registry registry;
        // Visibility and width go to sibling Visible and Width subkeys, with one value per field
        // name.
        const QString visible = forms() + path + QStringLiteral("\\Visible");
        const QString width = forms() + path + QStringLiteral("\\Width");
        // Each read's fallback is the opposite of the expected value, so a missing value fails the
        // comparison.
        QCOMPARE(registry.readBool(visible, QStringLiteral("DATEDOC"), true), false);
        QCOMPARE(registry.readBool(visible, QStringLiteral("COMMENT"), false), true);
        QCOMPARE(registry.readInteger(width, QStringLiteral("DATEDOC"), 0), 77);
        // Every column is written, an unset width too.
        QCOMPARE(registry.readInteger(width, QStringLiteral("COMMENT"), 0), -1);
    }

    // ---- grids

    void applyShowsVisibleColumnsInSetOrder()
    {
        GridWindow w(QStringLiteral("frmBookEdizm"), QStringLiteral("dbgBook"));
        // Dataset order differs from set order, and EXTRA belongs to no set.
        addFields(w.dataSet, {"NAME", "ID", "EXTRA", "OKEI_KOD", "FULLNAME"});
        w.dataSet.openEmpty();
        TMyColumns columns;
        // Kind 4 gives ID, NAME, FULLNAME, OKEI_KOD, all visible by default.
        BuildColumnSet(columns, 4, 0, 1);
        find(columns, QStringLiteral("FULLNAME"))->Visible = false;
        // A set column whose field the dataset lacks must be skipped, not shown empty.
        columns.append({QStringLiteral("NOT_IN_DATASET"), QStringLiteral("Нет"), true, -1});

        // Result: ID, NAME, OKEI_KOD, which is set order with hidden FULLNAME and the missing
        // field dropped.
        ApplyColumnSet(w.grid, w.dataSet, columns);
        QCOMPARE(gridFields(*w.grid), (QStringList{"ID", "NAME", "OKEI_KOD"}));
        QCOMPARE(gridCaptions(*w.grid), (QStringList{"Код", "Наименование", "Код ОКЕИ"}));
        // Dataset fields outside the shown columns, here EXTRA and FULLNAME, are hidden too, while
        // the list keeps dataset order.
        QCOMPARE(visibleFields(w.dataSet), (QStringList{"NAME", "ID", "OKEI_KOD"}));
    }

    void applyMakesModelForBareGrid()
    {
        QTableView grid;
        DataSet dataSet;
        addFields(dataSet, {"ID", "NAME"});
        dataSet.openEmpty();
        ApplyColumnSet(&grid, dataSet, {{QStringLiteral("NAME"), QStringLiteral("Имя"), true, -1}});
        // A grid without a model gets a DataSetModel; ID is in the dataset but not the set, so
        // only NAME shows.
        QVERIFY(qobject_cast<DataSetModel *>(grid.model()));
        QCOMPARE(gridCaptions(grid), QStringList{"Имя"});
    }

    void widthsFollowTheSet()
    {
        GridWindow w(QStringLiteral("frmBookEdizm"), QStringLiteral("dbgBook"));
        TMyColumns columns;
        BuildColumnSet(columns, 4, 0, 1);
        addSetFields(w.dataSet, columns);
        w.dataSet.openEmpty();
        find(columns, QStringLiteral("FULLNAME"))->Visible = false;
        // A hidden column keeps its stored width even though the grid never shows it.
        find(columns, QStringLiteral("FULLNAME"))->Width = 222;
        find(columns, QStringLiteral("NAME"))->Width = 181;
        ApplyColumnSet(w.grid, w.dataSet, columns);
        // Taken before ApplyColumnWidths so the test can show that width -1 leaves a column as it
        // was.
        const int defaultWidth = w.grid->columnWidth(0);
        ApplyColumnWidths(w.grid, columns);
        QCOMPARE(w.grid->columnWidth(0), defaultWidth); // ID: not set
        // The grid shows ID, NAME, OKEI_KOD, so NAME sits at column 1 and receives its 181.
        QCOMPARE(w.grid->columnWidth(1), 181);

        w.grid->setColumnWidth(0, 66);
        w.grid->setColumnWidth(2, 99); // OKEI_KOD
        // Grid widths are copied back into visible columns by field; hidden FULLNAME keeps 222.
        ReadColumnWidths(w.grid, columns);
        QCOMPARE(find(columns, QStringLiteral("ID"))->Width, 66);
        QCOMPARE(find(columns, QStringLiteral("OKEI_KOD"))->Width, 99);
        QCOMPARE(find(columns, QStringLiteral("FULLNAME"))->Width, 222); // hidden: kept

        // Applying again (after the column dialog) keeps the widths in use.
        find(columns, QStringLiteral("FULLNAME"))->Visible = true;
        // The grid will show NAME, FULLNAME, OKEI_KOD, moving NAME from column 1 to column 0.
        find(columns, QStringLiteral("ID"))->Visible = false;
        // Changed on the grid only, after the last ReadColumnWidths, so the set still holds 181
        // for NAME.
        w.grid->setColumnWidth(1, 140);
        // ApplyColumnSet carries the widths in use along with each field: NAME keeps 140 at its
        // new index 0 and OKEI_KOD keeps 99.
        ApplyColumnSet(w.grid, w.dataSet, columns);
        QCOMPARE(gridFields(*w.grid), (QStringList{"NAME", "FULLNAME", "OKEI_KOD"}));
        QCOMPARE(w.grid->columnWidth(0), 140);
        QCOMPARE(w.grid->columnWidth(2), 99);
        // Only ApplyColumnWidths takes widths from the set, here 222 for newly shown FULLNAME at
        // column 1.
        ApplyColumnWidths(w.grid, columns);
        QCOMPARE(w.grid->columnWidth(1), 222);
    }

    // Save, then a new settings object as after a restart, load and apply.
    void layoutSurvivesRestart()
    {
        TMyColumns columns;
        // Manager with rm 0, so SUMMA exists in the set but starts hidden.
        BuildColumnSet(columns, 22, 0, 1);
        {
            GridWindow w(QStringLiteral("frmJournalDocs"), QStringLiteral("dbgDocs"));
            addSetFields(w.dataSet, columns);
            w.dataSet.openEmpty();
            Registry registry;
            LayoutStore store(registry, forms());
            // On an empty store loading leaves the defaults, so the grid starts from the default
            // journal layout.
            store.LoadColumnSet(&w.window, w.grid, columns);
            ApplyColumnSet(w.grid, w.dataSet, columns);
            ApplyColumnWidths(w.grid, columns);
            // After these changes the visible columns are KINDDOC_NAME, NUMBERDOC, SUMMA, DOPINF,
            // COMMENT and SKLAD_NAME, the list checked after the restart.
            find(columns, QStringLiteral("DATEDOC"))->Visible = false;
            find(columns, QStringLiteral("SUMMA"))->Visible = true;
            find(columns, QStringLiteral("SKLAD_NAME"))->Visible = true;
            ApplyColumnSet(w.grid, w.dataSet, columns);
            // columnOf maps a field to its current grid column, since indexes shift with
            // visibility.
            w.grid->setColumnWidth(w.model->columnOf(QStringLiteral("NUMBERDOC")), 123);
            w.grid->setColumnWidth(w.model->columnOf(QStringLiteral("SKLAD_NAME")), 211);
            // The widths are read back into the set before saving; without this the set would
            // still hold -1.
            ReadColumnWidths(w.grid, columns);
            QVERIFY(store.SaveColumnSet(&w.window, w.grid, columns));
        }

        GridWindow w(QStringLiteral("frmJournalDocs"), QStringLiteral("dbgDocs"));
        TMyColumns loaded;
        // A fresh default set, so anything different after loading can only come from the store.
        BuildColumnSet(loaded, 22, 0, 1);
        addSetFields(w.dataSet, loaded);
        w.dataSet.openEmpty();
        Registry registry;
        const LayoutStore store(registry, forms());
        store.LoadColumnSet(&w.window, w.grid, loaded);
        ApplyColumnSet(w.grid, w.dataSet, loaded);
        ApplyColumnWidths(w.grid, loaded);
        QCOMPARE(gridFields(*w.grid), (QStringList{"KINDDOC_NAME", "NUMBERDOC", "SUMMA", "DOPINF", "COMMENT",
                                                   "SKLAD_NAME"}));
        QCOMPARE(w.grid->columnWidth(w.model->columnOf(QStringLiteral("NUMBERDOC"))), 123);
        QCOMPARE(w.grid->columnWidth(w.model->columnOf(QStringLiteral("SKLAD_NAME"))), 211);
        // Hiding DATEDOC through the loaded set also hides its dataset field.
        QVERIFY(!w.dataSet.field(QStringLiteral("DATEDOC"))->isVisible());
    }

    // A key written by an older version lacks the new columns: they keep
    // their defaults; values that exist win, damaged ones are ignored.
    void storedKeyLackingColumnsKeepsDefaults()
    {
        const QString base = forms() + QStringLiteral("JournalDocsForm\\dbgDocs");
        {
            Registry registry;
            // KINDDOC_NAME is visible by default and POSTAV_NAME hidden, so both stored values
            // differ from the defaults.
            registry.writeBool(base + QStringLiteral("\\Visible"), QStringLiteral("KINDDOC_NAME"), false);
            registry.writeBool(base + QStringLiteral("\\Visible"), QStringLiteral("POSTAV_NAME"), true);
            // Stored as text that is not a bool, so COMMENT must keep its default, visible.
            registry.writeString(base + QStringLiteral("\\Visible"), QStringLiteral("COMMENT"), QStringLiteral("??"));
            registry.writeInteger(base + QStringLiteral("\\Width"), QStringLiteral("POSTAV_NAME"), 150);
            // A width that is not a number leaves DATEDOC at -1.
            registry.writeString(base + QStringLiteral("\\Width"), QStringLiteral("DATEDOC"), QStringLiteral("wide"));
            // Flushed before the scope ends so the values exist when the next Registry reads them.
            QVERIFY(registry.flush());
        }
        QWidget window;
        window.setObjectName(QStringLiteral("frmJournalDocs"));
        QWidget grid(&window);
        grid.setObjectName(QStringLiteral("dbgDocs"));
        TMyColumns columns;
        BuildColumnSet(columns, 22, 0, 1);
        // Copy taken before loading, to compare the columns the key never mentions.
        TMyColumns defaults = columns;
        Registry registry;
        LayoutStore(registry, forms()).LoadColumnSet(&window, &grid, columns);

        QCOMPARE(find(columns, QStringLiteral("KINDDOC_NAME"))->Visible, false);
        QCOMPARE(find(columns, QStringLiteral("POSTAV_NAME"))->Visible, true);
        QCOMPARE(find(columns, QStringLiteral("POSTAV_NAME"))->Width, 150);
        QCOMPARE(find(columns, QStringLiteral("COMMENT"))->Visible, true);
        QCOMPARE(find(columns, QStringLiteral("DATEDOC"))->Width, -1);
        // DOSTDATE and SUMMA have no stored values and DATEDOC only a damaged width, so all three
        // keep default visibility and width -1.
        for (const QString &field : {QStringLiteral("DATEDOC"), QStringLiteral("DOSTDATE"), QStringLiteral("SUMMA")}) {
            QCOMPARE(find(columns, field)->Visible, find(defaults, field)->Visible);
            QCOMPARE(find(columns, field)->Width, -1);
        }
    }

    // ---- RM <> 0 and the debug settings

    void costColumnsNeverShownToRm_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("costFields");
        // Each row lists a kind's cost fields, those BuildColumnSet leaves out when rm is nonzero.
        QTest::newRow("journal") << 22 << QStringList{"SUMMA"};
        QTest::newRow("lines") << 1 << QStringList{"CENA", "SUMMA"};
        QTest::newRow("sale lines") << 2 << QStringList{"CENA", "SUMMA", "NACENKA"};
        QTest::newRow("goods book") << 3 << QStringList{"CENA_UCH"};
        QTest::newRow("stock") << 16 << QStringList{"SUMMA"};
    }
    void costColumnsNeverShownToRm()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, costFields);
        // Stored by a user with RM 0 on this workstation: the costs shown.
        {
            Registry registry;
            // Stored under the key of frmDocument and dbgLines, the window each loop pass builds,
            // as if a rm 0 user had shown them.
            for (const QString &field : costFields) {
                registry.writeBool(forms() + QStringLiteral("DocumentForm\\dbgLines\\Visible"), field, true);
                registry.writeInteger(forms() + QStringLiteral("DocumentForm\\dbgLines\\Width"), field, 90);
            }
            QVERIFY(registry.flush());
        }
        // rm 1 runs first and rm 0 second against the same stored key, so a leak from the rm 1
        // pass would show in the rm 0 results.
        for (const int rm : {1, 0}) {
            m_rights.RM = rm;
            GridWindow w(QStringLiteral("frmDocument"), QStringLiteral("dbgLines"));
            TMyColumns columns;
            BuildColumnSet(columns, kind, rights());
            TMyColumns full;
            // The full rm 0 set only supplies dataset fields, so the cost fields exist and hiding
            // must come from the set and rights.
            BuildColumnSet(full, kind, 0, 1);
            addSetFields(w.dataSet, full);
            // ID and DOC_ID are in no set, so they show up only through the debug setting.
            addFields(w.dataSet, {"ID", "DOC_ID"});
            w.dataSet.openEmpty();
            Registry registry;
            // A stored visible cost column cannot return, since loading only changes columns the
            // set already holds.
            LayoutStore(registry, forms()).LoadColumnSet(&w.window, w.grid, columns);
            ApplyColumnSet(w.grid, w.dataSet, columns);
            ApplyColumnWidths(w.grid, columns);
            for (const QString &field : costFields)
                QCOMPARE(gridFields(*w.grid).contains(field), rm == 0);

            // Both debug settings receive seesCosts, false for rm 1, and must reveal everything
            // else while cost fields stay hidden.
            ShowAllFieldsOnForm(&w.window, true, rights().seesCosts());
            ShowAllFields(true, rights().seesCosts());
            // The debug setting does show what is not a cost.
            QVERIFY(gridFields(*w.grid).contains(QStringLiteral("DOC_ID")));
            QVERIFY(w.dataSet.field(QStringLiteral("ID"))->isVisible());
            for (const QString &field : costFields) {
                QCOMPARE(gridFields(*w.grid).contains(field), rm == 0);
                QCOMPARE(w.dataSet.field(field)->isVisible(), rm == 0);
            }
            // The column dialog edits the set, which has no cost column.
            for (const QString &field : costFields)
                QCOMPARE(find(columns, field) != nullptr, rm == 0);
        }
    }

    // Hidden columns shown in set order with the set's captions, the
    // dataset's other fields after them.
    void showHiddenColumnsOnForm()
    {
        GridWindow w(QStringLiteral("frmBookObekt"), QStringLiteral("dbgBook"));
        addFields(w.dataSet, {"ID", "CENTRZAT_ID", "NAME", "ADRES"});
        w.dataSet.openEmpty();
        // ADRES is hidden in the set and CENTRZAT_ID belongs to no set.
        TMyColumns columns{{QStringLiteral("NAME"), QStringLiteral("Наименование"), true, -1},
                           {QStringLiteral("ADRES"), QStringLiteral("Адрес"), false, -1},
                           {QStringLiteral("ID"), QStringLiteral("Код"), true, -1}};
        ApplyColumnSet(w.grid, w.dataSet, columns);
        // Set on NAME before the debug setting, to check that showing all columns keeps it.
        w.grid->setColumnWidth(0, 170);
        // Passing false returns the grid to the set's visible columns, here unchanged at NAME and
        // ID.
        ShowAllFieldsOnForm(&w.window, false, rights().seesCosts());
        QCOMPARE(gridFields(*w.grid), (QStringList{"NAME", "ID"}));

        // Passing true puts hidden ADRES at its set position and appends CENTRZAT_ID, captioned
        // with its field name.
        ShowAllFieldsOnForm(&w.window, true, rights().seesCosts());
        QCOMPARE(gridFields(*w.grid), (QStringList{"NAME", "ADRES", "ID", "CENTRZAT_ID"}));
        QCOMPARE(gridCaptions(*w.grid), (QStringList{"Наименование", "Адрес", "Код", "CENTRZAT_ID"}));
        QCOMPARE(visibleFields(w.dataSet).size(), 4);
        QCOMPARE(w.grid->columnWidth(0), 170);
    }

    // Before the login the debug settings run on every window and data module:
    // nobody's RM is known, so costs stay hidden; a cost column a window
    // hides itself stays hidden for RM <> 0 even when its field is visible.
    void debugSettingsWithoutCostRights_data()
    {
        // revealed is whether cost fields come out; only a connected rm 0 user gets them.
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("rm");
        QTest::addColumn<bool>("revealed");
        QTest::newRow("before login") << false << 0 << false;
        QTest::newRow("rm 1") << true << 1 << false;
        QTest::newRow("rm 0") << true << 0 << true;
    }
    void debugSettingsWithoutCostRights()
    {
        QFETCH(bool, connected);
        QFETCH(int, rm);
        QFETCH(bool, revealed);
        m_work.Connected = connected;
        m_rights.RM = rm;

        // A dataset no grid uses, given to ShowAllFields explicitly, like a data module's dataset
        // before login.
        DataSet lookup;
        addFields(lookup, {"ID", "NAME", "CENA_UCH", "SUMMA_PRIB"});
        lookup.openEmpty();
        // Hidden first, so every visible field afterwards was revealed by the call.
        for (Field *field : lookup.fields())
            field->setVisible(false);
        ShowAllFields(true, rights().seesCosts(), {&lookup});
        QVERIFY(lookup.field(QStringLiteral("NAME"))->isVisible());
        // CENA_UCH and SUMMA_PRIB are treated as cost fields even though no column set is
        // involved.
        QCOMPARE(lookup.field(QStringLiteral("CENA_UCH"))->isVisible(), revealed);
        QCOMPARE(lookup.field(QStringLiteral("SUMMA_PRIB"))->isVisible(), revealed);

        GridWindow w(QStringLiteral("frmPoiskTovar"), QStringLiteral("dbgResult"));
        addFields(w.dataSet, {"ARTIKUL", "SUMMA"});
        w.dataSet.openEmpty();
        // Columns set directly on the model, the way a window sets its own grid, with SUMMA hidden
        // by the window itself.
        w.model->setColumns({{QStringLiteral("ARTIKUL"), QStringLiteral("Артикул"), true, 0},
                             {QStringLiteral("SUMMA"), QStringLiteral("Сумма"), false, 0}});
        ShowAllFieldsOnForm(&w.window, true, rights().seesCosts());
        QCOMPARE(gridFields(*w.grid).contains(QStringLiteral("SUMMA")), revealed);
    }

    void rowIndicator()
    {
        QWidget form;
        // first is a direct child of the form, second sits one widget deeper, third is under a
        // separate top-level widget.
        auto *first = new QTableView(&form);
        auto *inner = new QWidget(&form);
        auto *second = new QTableView(inner);
        QWidget other;
        auto *third = new QTableView(&other);

        // The form-level call reaches nested grids but leaves the grid under the other widget
        // untouched.
        ApplyIndicatorToForm(&form, false);
        QVERIFY(first->verticalHeader()->isHidden());
        QVERIFY(second->verticalHeader()->isHidden());
        QVERIFY(!third->verticalHeader()->isHidden());

        // The global call reaches grids under every top-level widget, and true shows all their row
        // headers again.
        ApplyIndicatorToAll(false);
        QVERIFY(third->verticalHeader()->isHidden());
        ApplyIndicatorToAll(true);
        for (const QTableView *grid : {first, second, third})
            QVERIFY(!grid->verticalHeader()->isHidden());
    }

    // ---- windows

    void mainWindowMaximisedKeepsNormalRectangle()
    {
        const QRect normal(60, 50, 420, 300);
        {
            QWidget window;
            window.setObjectName(QStringLiteral("frmMain"));
            window.setGeometry(normal);
            // Shown and exposed first so maximising acts on a real window.
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setWindowState(Qt::WindowMaximized);
            // The window system applies state changes later, so QTRY waits for them.
            QTRY_VERIFY(window.isMaximized());
            // Ensures the maximised geometry differs, otherwise the saved rectangle would prove
            // nothing.
            QTRY_VERIFY(window.geometry() != normal);
            Registry registry;
            QVERIFY(LayoutStore(registry, forms()).SaveMainWindow(&window));
        }
        const QString path = forms() + QStringLiteral("MainForm");
        {
            const Registry registry;
            // The rectangle saved is the normal one, not the maximised geometry, with the
            // Maximized flag stored separately.
            QCOMPARE(registry.readInteger(path, QStringLiteral("Left"), -1), normal.x());
            QCOMPARE(registry.readInteger(path, QStringLiteral("Top"), -1), normal.y());
            QCOMPARE(registry.readInteger(path, QStringLiteral("Width"), -1), normal.width());
            QCOMPARE(registry.readInteger(path, QStringLiteral("Height"), -1), normal.height());
            QCOMPARE(registry.readBool(path, QStringLiteral("Maximized"), false), true);
        }

        QWidget window;
        window.setObjectName(QStringLiteral("frmMain"));
        // Starts elsewhere, so the rectangle can only come from the stored key.
        window.setGeometry(10, 10, 200, 150);
        Registry registry;
        // Restored before showing; the window then opens maximised with the stored rectangle as
        // its normal geometry.
        QVERIFY(LayoutStore(registry, forms()).RestoreMainWindow(&window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(window.normalGeometry(), normal);
        // Leaving the maximised state must return the window to the stored rectangle.
        window.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(window.geometry(), normal);
    }

    void mainWindowRoundTrip()
    {
        // The window is never shown, so this checks saving and restoring the plain geometry with
        // no maximised state.
        const QRect normal(30, 40, 380, 260);
        {
            QWidget window;
            window.setObjectName(QStringLiteral("frmMain"));
            window.setGeometry(normal);
            Registry registry;
            QVERIFY(LayoutStore(registry, forms()).SaveMainWindow(&window));
        }
        QWidget window;
        window.setObjectName(QStringLiteral("frmMain"));
        window.setGeometry(5, 5, 100, 100);
        Registry registry;
        QVERIFY(LayoutStore(registry, forms()).RestoreMainWindow(&window));
        QCOMPARE(window.geometry(), normal);
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    }

    // Only the values that exist are taken; no key restores nothing.
    void mainWindowPartialKey_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QRect>("expected");
        const QRect start(50, 60, 300, 200);
        // Without a key nothing is restored and false is returned; any stored value makes the call
        // return true.
        QTest::newRow("no key") << QStringList{} << QList<int>{} << false << start;
        QTest::newRow("width only") << QStringList{"Width"} << QList<int>{640} << true << QRect(50, 60, 640, 200);
        QTest::newRow("position only") << QStringList{"Left", "Top"} << QList<int>{120, 90} << true
                                       << QRect(120, 90, 300, 200);
        // Maximized 0 alone counts as a restore but changes neither geometry nor state.
        QTest::newRow("maximized only") << QStringList{"Maximized"} << QList<int>{0} << true << start;
        // A zero or negative size is ignored, so the size stays 300 by 200.
        QTest::newRow("zero size") << QStringList{"Width", "Height"} << QList<int>{0, -5} << true << start;
        // A position off every screen is ignored while the stored width still applies.
        QTest::newRow("off every screen") << QStringList{"Left", "Top", "Width"} << QList<int>{9000, 9000, 500}
                                          << true << QRect(50, 60, 500, 200);
    }
    void mainWindowPartialKey()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, values);
        QFETCH(bool, restored);
        QFETCH(QRect, expected);
        {
            Registry registry;
            // names and values are written in pairs under the main window's key.
            for (qsizetype i = 0; i < names.size(); ++i)
                registry.writeInteger(forms() + QStringLiteral("MainForm"), names.at(i), values.at(i));
            // Another form's width is stored as well, so a restore reading the wrong key would
            // show 999.
            registry.writeInteger(forms() + QStringLiteral("JournalDocsForm"), QStringLiteral("Width"), 999);
            QVERIFY(registry.flush());
        }
        QWidget window;
        window.setObjectName(QStringLiteral("frmMain"));
        window.setGeometry(50, 60, 300, 200);
        Registry registry;
        QCOMPARE(LayoutStore(registry, forms()).RestoreMainWindow(&window), restored);
        QCOMPARE(window.geometry(), expected);
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    }

    void childWindowSize()
    {
        {
            // Never shown; the size is taken from the widget as it stands.
            QWidget window;
            window.setObjectName(QStringLiteral("frmBookEdizm"));
            window.resize(430, 310);
            Registry registry;
            QVERIFY(LayoutStore(registry, forms()).SaveWindowSize(&window));
        }
        QWidget window;
        window.setObjectName(QStringLiteral("frmBookEdizm"));
        window.resize(200, 100);
        QWidget other;
        other.setObjectName(QStringLiteral("frmBookSotrud"));
        other.resize(200, 100);
        Registry registry;
        LayoutStore store(registry, forms());
        QVERIFY(store.RestoreWindowSize(&window));
        QCOMPARE(window.size(), QSize(430, 310));
        // frmBookSotrud has no stored key, so the restore reports false and its size stays.
        QVERIFY(!store.RestoreWindowSize(&other));
        QCOMPARE(other.size(), QSize(200, 100));
    }

    // An MDI child's size is its frame's.
    void mdiChildSize()
    {
        QMdiArea area;
        area.resize(800, 600);
        auto *form = new QWidget;
        form->setObjectName(QStringLiteral("frmJournalMoves"));
        // addSubWindow wraps the form in a QMdiSubWindow frame, and the frame is what gets
        // resized.
        QMdiSubWindow *frame = area.addSubWindow(form);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        frame->resize(520, 340);
        Registry registry;
        LayoutStore store(registry, forms());
        // Saved through the form, yet the stored width is the frame's 520.
        QVERIFY(store.SaveWindowSize(form));
        // Read through the same Registry object, without a flush or a new object.
        QCOMPARE(registry.readInteger(forms() + QStringLiteral("JournalMovesForm"), QStringLiteral("Width"), 0), 520);
        frame->resize(300, 200);
        // Restoring through the form resizes its frame back to 520 by 340.
        QVERIFY(store.RestoreWindowSize(form));
        QCOMPARE(frame->size(), QSize(520, 340));
    }

    void panelSize_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("which");
        // A horizontal splitter pairs with Width, a vertical one with Height, so the saved
        // dimension always runs along the splitter.
        QTest::newRow("width") << Qt::Horizontal << int(LayoutStore::PanelSize::Width);
        QTest::newRow("height") << Qt::Vertical << int(LayoutStore::PanelSize::Height);
    }
    void panelSize()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, which);
        const auto dimension = LayoutStore::PanelSize(which);
        auto sizeOf = [dimension](const QWidget *panel) {
            return dimension == LayoutStore::PanelSize::Width ? panel->width() : panel->height();
        };
        // Builds a splitter filling the window with PanelTree first and a filler second, and
        // returns PanelTree.
        auto makeWindow = [orientation](QWidget &window) {
            window.setObjectName(QStringLiteral("frmBookTovar"));
            window.resize(600, 500);
            auto *splitter = new QSplitter(orientation, &window);
            splitter->setGeometry(0, 0, 600, 500);
            auto *tree = new QWidget;
            tree->setObjectName(QStringLiteral("PanelTree"));
            splitter->addWidget(tree);
            splitter->addWidget(new QWidget);
            return tree;
        };

        int saved = 0;
        {
            QWidget window;
            QWidget *tree = makeWindow(window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto *splitter = qobject_cast<QSplitter *>(tree->parentWidget());
            // The handle takes some space, so the panel's real size is near but not exactly 170,
            // hence the range check.
            splitter->setSizes({170, 430});
            saved = sizeOf(tree);
            QVERIFY(saved > 100 && saved < 250);
            Registry registry;
            QVERIFY(LayoutStore(registry, forms()).SavePanelSize(&window, tree, dimension));
        }
        {
            const Registry registry;
            // Stored under the form key plus the panel's objectName, with a value named for the
            // dimension.
            QCOMPARE(registry.readInteger(forms() + QStringLiteral("BookTovarForm\\PanelTree"),
                                          dimension == LayoutStore::PanelSize::Width ? QStringLiteral("Width")
                                                                                      : QStringLiteral("Height"),
                                          0),
                     saved);
        }
        QWidget window;
        QWidget *tree = makeWindow(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A fresh window's default split differs from the saved size, so the restore is seen to
        // act.
        QVERIFY(sizeOf(tree) != saved);
        Registry registry;
        LayoutStore store(registry, forms());
        QVERIFY(store.RestorePanelSize(&window, tree, dimension));
        // The splitter may lay out after the call, so the comparison is retried until it settles.
        QTRY_COMPARE(sizeOf(tree), saved);
        // The other dimension was never stored.
        const auto otherDimension = dimension == LayoutStore::PanelSize::Width ? LayoutStore::PanelSize::Height
                                                                               : LayoutStore::PanelSize::Width;
        // Only the dimension that was saved exists, so the other one cannot be restored.
        QVERIFY(!store.RestorePanelSize(&window, tree, otherDimension));
    }

    // ---- the column dialog

    void columnDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void columnDialog()
    {
        QFETCH(bool, ok);
        // ARTIKUL starts visible with width 80, SERIAL hidden, KOLVO visible, so the toggles below
        // flip the first two.
        TMyColumns columns{{QStringLiteral("ARTIKUL"), QStringLiteral("Артикул"), true, 80},
                           {QStringLiteral("SERIAL"), QStringLiteral("Серийный номер"), false, -1},
                           {QStringLiteral("KOLVO"), QStringLiteral("Количество"), true, -1}};
        // Copy for checking that names and widths never change, whichever button closes the
        // dialog.
        const TMyColumns before = columns;
        TfrmVisColumns dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Видимые колонки"));

        QStringList shownTexts;
        QList<Qt::CheckState> shownChecks;
        bool helpHidden = false;
        // The callback runs once the dialog is shown modally, reads its list and clicks a button
        // so Execute returns.
        TestUi::whenModalShown([&](QWidget *modal) {
            auto *list = FIND_CHILD(QListWidget, modal, "clbColumns");
            auto *frame = modal->findChild<TFrameOkCancel *>();
            // If the widgets are not found the dialog is closed so Execute returns, and the later
            // checks fail instead of the test hanging.
            if (!list || !frame) {
                modal->close();
                return;
            }
            helpHidden = frame->btnHelp()->isHidden();
            for (int i = 0; i < list->count(); ++i) {
                shownTexts << list->item(i)->text();
                shownChecks << list->item(i)->checkState();
            }
            // Unchecking ARTIKUL and checking SERIAL changes both rows, which only OK should carry
            // into the set.
            list->item(0)->setCheckState(Qt::Unchecked);
            list->item(1)->setCheckState(Qt::Checked);
            QTest::mouseClick(ok ? frame->btnOk() : frame->btnCancel(), Qt::LeftButton);
        });
        // Execute returns true only when the dialog was closed with OK.
        QCOMPARE(dialog.Execute(columns), ok);

        QCOMPARE(shownTexts, (QStringList{"Артикул", "Серийный номер", "Количество"}));
        QCOMPARE(shownChecks, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
        QVERIFY(helpHidden);
        // With Cancel the set keeps its visibility, with OK it takes the toggled states.
        QCOMPARE(columns.at(0).Visible, ok ? false : true);
        QCOMPARE(columns.at(1).Visible, ok ? true : false);
        QCOMPARE(columns.at(2).Visible, true);
        // Field order, names and widths stay as they were in both cases; the dialog only edits
        // visibility.
        for (qsizetype i = 0; i < columns.size(); ++i) {
            QCOMPARE(columns.at(i).FieldName, before.at(i).FieldName);
            QCOMPARE(columns.at(i).Width, before.at(i).Width);
        }

        // Shown again on another set, the list follows that set.
        TMyColumns second{{QStringLiteral("NAME"), QStringLiteral("Наименование"), false, -1}};
        QStringList secondTexts;
        TestUi::whenModalShown([&](QWidget *modal) {
            // The finds are conditional so a missing widget cannot crash; the checks below then
            // fail.
            if (auto *list = FIND_CHILD(QListWidget, modal, "clbColumns")) {
                for (int i = 0; i < list->count(); ++i)
                    secondTexts << list->item(i)->text();
                list->item(0)->setCheckState(Qt::Checked);
            }
            if (auto *frame = modal->findChild<TFrameOkCancel *>())
                QTest::mouseClick(frame->btnOk(), Qt::LeftButton);
        });
        QVERIFY(dialog.Execute(second));
        QCOMPARE(secondTexts, QStringList{"Наименование"});
        QVERIFY(second.at(0).Visible);
    }
};

// QTEST_MAIN creates the application object the widget tests need and runs every private slot,
// each wrapped by init and cleanup.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
