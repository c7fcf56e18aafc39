// The report parameter panels on a widget over the sample database: each
// panel starts from its own state, "..." shows that state in its dialog, OK
// takes the dialog's choice and Cancel keeps the old one; two panels of one
// kind keep their own choices; a long choice moves to the centred text.

#include "SampleSession.h"
#include "WidgetFinder.h"

#include "common/Language.h"
#include "platform/data/DataSet.h"
#include "reports/TFrameDate.h"
#include "reports/TFramePanItem.h"
#include "reports/TFramePanNomenk.h"
#include "reports/TFramePanPeriod.h"
#include "reports/TfrmChoose_Nomenk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// Each panel kind names its details label differently ("PanelDetails", "PanelPeriod",
// "PanelNomenk"), so the caller passes the name.
QString detailsText(const QWidget *panel, const char *details)
{
    return FIND_CHILD(QLabel, panel, details)->text();
}

// Every panel kind uses the same name for the label that shows the mode caption.
QString modeText(const QWidget *panel)
{
    return FIND_CHILD(QLabel, panel, "PanelMode")->text();
}

// Clicks "..." of the panel with action run on its dialog.
void choose(QWidget *panel, std::function<void(QDialog *)> action)
{
    // The handler is registered before the click opens the dialog. The checks that follow choose()
    // expect the action's OK or Cancel to have closed the dialog already.
    TestUi::whenModalShown([action](QWidget *modal) { action(qobject_cast<QDialog *>(modal)); });
    FIND_CHILD(QPushButton, panel, "btnSel")->click();
}

void ok(QDialog *dialog)
{
    FIND_CHILD(QPushButton, dialog, "btnOk")->click();
}

void cancel(QDialog *dialog)
{
    FIND_CHILD(QPushButton, dialog, "btnCancel")->click();
}

// The entry is found by its item data, not by its position. QVERIFY2 puts the id in the failure
// message. setCurrentIndex does not emit activated(), so it is emitted by hand to run the code
// tied to a user's pick.
void selectId(QComboBox *combo, int id)
{
    const int index = combo->findData(id);
    QVERIFY2(index >= 0, qPrintable(QString::number(id)));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

class TestParameterPanels : public QObject
{
    Q_OBJECT

private slots:
    // The configuration folder points at a temporary directory that lasts for the whole class.
    // LoadMessages is called once, before any panel is built.
    void initTestCase()
    {
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        LoadMessages();
    }

    // Each test gets a fresh session and host widget, so TGL changes and panel choices don't carry
    // over. The layout belongs to the host.
    void init()
    {
        m_session = std::make_unique<SampleSession>();
        m_host = std::make_unique<QWidget>();
        m_layout = new QVBoxLayout(m_host.get());
        m_host->resize(700, 600);
    }
    // Panels keep a reference to the session they were built with, so the host and its panels are
    // destroyed before the session.
    void cleanup()
    {
        m_host.reset();
        m_session.reset();
    }

    // In the sample login, warehouse 1 is named "Склад \"Главный\"". This panel has no centred
    // stDetails label.
    void warehousePanelStartsFromTheLogin()
    {
        auto *sklad = add(new TFramePanSklad(*m_session));
        sklad->InitPanel();
        QCOMPARE(sklad->SelectedId(), 1);
        QCOMPARE(modeText(sklad), QStringLiteral("Склад"));
        QCOMPARE(detailsText(sklad, "PanelDetails"), QStringLiteral("Склад \"Главный\""));
        QCOMPARE(sklad->findChild<QLabel *>(QStringLiteral("stDetails")), nullptr);

        // The login warehouse is changed before the second panel is built, and that panel starts
        // from the new value.
        m_session->TGL.SkladId = -2;
        m_session->TGL.SkladName = QStringLiteral("Все склады");
        auto *all = add(new TFramePanSklad(*m_session));
        all->InitPanel();
        QCOMPARE(all->SelectedId(), -2);
        QCOMPARE(all->ReportText(), QStringLiteral("Все склады"));
        QCOMPARE(modeText(all), QStringLiteral("Все"));
        QCOMPARE(detailsText(all, "PanelDetails"), QStringLiteral("Все склады"));
        QCOMPARE(all->focusPolicy(), Qt::NoFocus);

        // The warehouse dialog has no grouping.
        choose(all, [](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TfrmChoose_Sklad"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Выберите склад"));
            QCOMPARE(dialog->findChild<QCheckBox *>(QStringLiteral("chbGroup")), nullptr);
            // rbOne is checked first so the dialog takes the list's item instead of "all".
            FIND_CHILD(QRadioButton, dialog, "rbOne")->setChecked(true);
            selectId(FIND_CHILD(QComboBox, dialog, "cbList"), 2);
            ok(dialog);
        });
        QCOMPARE(all->SelectedId(), 2);
        QCOMPARE(all->ReportText(), QStringLiteral("Склад магазина"));
    }

    // Both supplier panels share one session but keep their own choices.
    void twoSupplierPanelsKeepTheirOwnChoice()
    {
        auto *first = add(new TFramePanPostav(*m_session));
        auto *second = add(new TFramePanPostav(*m_session));
        first->InitPanel();
        second->InitPanel();
        m_host->show();
        QCOMPARE(first->objectName(), QStringLiteral("TFramePanPostav"));
        QCOMPARE(first->title(), QStringLiteral("Поставщик"));
        QCOMPARE(first->SelectedId(), -2);
        QCOMPARE(detailsText(first, "PanelDetails"), QStringLiteral("Все поставщики"));

        choose(first, [](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TfrmChoose_Postav"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Выберите поставщика"));
            auto *all = FIND_CHILD(QRadioButton, dialog, "rbAll");
            auto *one = FIND_CHILD(QRadioButton, dialog, "rbOne");
            auto *list = FIND_CHILD(QComboBox, dialog, "cbList");
            auto *allLabel = FIND_CHILD(QLabel, dialog, "lbAll");
            QCOMPARE(all->text(), QStringLiteral("Все"));
            QCOMPARE(one->text(), QStringLiteral("Поставщик"));
            QCOMPARE(allLabel->text(), QStringLiteral("<Все поставщики>"));
            QVERIFY(all->isChecked());
            QVERIFY(!list->isVisible());
            QVERIFY(allLabel->isVisible());
            QCOMPARE(list->currentIndex(), 0);
            // Checking rbOne swaps which is visible: the list appears and the "<Все поставщики>"
            // label hides.
            one->setChecked(true);
            QVERIFY(list->isVisible());
            QVERIFY(!allLabel->isVisible());
            selectId(list, 2);
            FIND_CHILD(QCheckBox, dialog, "chbGroup")->setChecked(true);
            ok(dialog);
        });
        QCOMPARE(first->SelectedId(), 2);
        QVERIFY(first->IsOneSelected());
        QVERIFY(first->Grouped());
        QCOMPARE(modeText(first), QStringLiteral("Поставщик"));
        QCOMPARE(detailsText(first, "PanelDetails"), QStringLiteral("ИП Смирнов А. В. (с группировкой)"));
        QCOMPARE(first->ReportText(), QStringLiteral("ИП Смирнов А. В."));
        QCOMPARE(second->SelectedId(), -2);
        QCOMPARE(detailsText(second, "PanelDetails"), QStringLiteral("Все поставщики"));

        // The second panel's dialog shows its own state; Cancel keeps it.
        choose(second, [](QDialog *dialog) {
            QVERIFY(FIND_CHILD(QRadioButton, dialog, "rbAll")->isChecked());
            QVERIFY(!FIND_CHILD(QCheckBox, dialog, "chbGroup")->isChecked());
            FIND_CHILD(QRadioButton, dialog, "rbOne")->setChecked(true);
            selectId(FIND_CHILD(QComboBox, dialog, "cbList"), 1);
            // Cancel after changing both the radio button and the list must leave the panel on
            // "all", ungrouped.
            cancel(dialog);
        });
        QCOMPARE(second->SelectedId(), -2);
        QVERIFY(!second->Grouped());
        QCOMPARE(modeText(second), QStringLiteral("Все"));

        // The first panel's dialog shows its choice; "Все" still keeps the item.
        choose(first, [](QDialog *dialog) {
            QVERIFY(FIND_CHILD(QRadioButton, dialog, "rbOne")->isChecked());
            QCOMPARE(FIND_CHILD(QComboBox, dialog, "cbList")->currentData().toInt(), 2);
            QVERIFY(FIND_CHILD(QCheckBox, dialog, "chbGroup")->isChecked());
            // Switching back to rbAll reports all suppliers, but the state keeps SelId 2 and
            // grouping stays on.
            FIND_CHILD(QRadioButton, dialog, "rbAll")->setChecked(true);
            ok(dialog);
        });
        QCOMPARE(first->SelectedId(), -2);
        QCOMPARE(first->state().SelId, 2);
        QCOMPARE(first->ReportText(), QStringLiteral("Все поставщики"));
        QCOMPARE(detailsText(first, "PanelDetails"), QStringLiteral("Все поставщики (с группировкой)"));
    }

    void userPanelWithIdentifiersAndFragments()
    {
        // With IF_ShowId set, the report text puts "[id] " before the user's name, as in "[1] "
        // plus the name.
        m_session->TMyApplicationOptions.IF_ShowId = true;
        auto *user = add(new TFramePanUser(*m_session));
        user->InitPanel();
        QCOMPARE(user->SqlParts().condition, QString());
        const QString fio = m_session->scalar(QStringLiteral("SELECT FIO FROM USERTAB WHERE ID=1")).toString();
        choose(user, [](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Выберите пользователя"));
            FIND_CHILD(QRadioButton, dialog, "rbOne")->setChecked(true);
            selectId(FIND_CHILD(QComboBox, dialog, "cbList"), 1);
            ok(dialog);
        });
        QCOMPARE(user->SelectedId(), 1);
        QCOMPARE(user->ReportText(), QStringLiteral("[1] ") + fio);
        // One user chosen without grouping gives only a condition: no select columns and no nested
        // join.
        QCOMPARE(user->SqlParts().condition, QStringLiteral("AND D.CREATOR_ID=:USER_ID "));
        QCOMPARE(user->SqlParts().selectList, QString());
        QCOMPARE(user->SqlPartsNested().join, QString());

        auto *pokup = add(new TFramePanPokup(*m_session));
        pokup->InitPanel();
        // All buyers with grouping give no condition, but they do give the name column and the
        // CAGENT join.
        choose(pokup, [](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TfrmChoose_Pokup"));
            FIND_CHILD(QCheckBox, dialog, "chbGroup")->setChecked(true);
            ok(dialog);
        });
        QCOMPARE(pokup->SelectedId(), -2);
        QCOMPARE(pokup->SqlParts().condition, QString());
        QCOMPARE(pokup->SqlParts().selectList, QStringLiteral("D.POKUP_ID, CAG.NAME AS POKUP_NAME, "));
        QCOMPARE(pokup->SqlPartsNested().join, QStringLiteral("LEFT JOIN CAGENT CAG ON SQ.POKUP_ID=CAG.ID "));
    }

    // kind picks the panel class to build: 0 objects, 1 warehouse set, 2 buyers.
    void otherItemPanelsHaveTheirCaptions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("dialogCaption");
        QTest::addColumn<QString>("allText");
        QTest::newRow("objects") << 0 << "TFramePanObekt" << "Объект" << "TfrmChoose_Obekt" << "Выберите объект" << "Все объекты";
        QTest::newRow("warehouses") << 1 << "TFramePanSkladSet" << "Склад" << "TfrmChoose_SkladSet" << "Выберите склад" << "Все склады";
        QTest::newRow("buyers") << 2 << "TFramePanPokup" << "Покупатель" << "TfrmChoose_Pokup" << "Выберите покупателя" << "Все покупатели";
    }
    void otherItemPanelsHaveTheirCaptions()
    {
        QFETCH(int, kind);
        QFETCH(QString, panelName);
        QFETCH(QString, caption);
        QFETCH(QString, dialogName);
        QFETCH(QString, dialogCaption);
        QFETCH(QString, allText);
        TFramePanItem *panel = kind == 0   ? static_cast<TFramePanItem *>(new TFramePanObekt(*m_session))
                               : kind == 1 ? static_cast<TFramePanItem *>(new TFramePanSkladSet(*m_session))
                                           : static_cast<TFramePanItem *>(new TFramePanPokup(*m_session));
        add(panel);
        panel->InitPanel();
        QCOMPARE(panel->objectName(), panelName);
        QCOMPARE(panel->title(), caption);
        QCOMPARE(detailsText(panel, "PanelDetails"), allText);
        // Starting at -1 shows whether the dialog ever ran. The lambda captures by reference and
        // writes the count while choose() is running.
        int listCount = -1;
        choose(panel, [&](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), dialogName);
            QCOMPARE(dialog->windowTitle(), dialogCaption);
            QCOMPARE(FIND_CHILD(QRadioButton, dialog, "rbOne")->text(), caption);
            QCOMPARE(FIND_CHILD(QCheckBox, dialog, "chbGroup")->text(), QStringLiteral("Группировать"));
            auto *list = FIND_CHILD(QComboBox, dialog, "cbList");
            listCount = list->count();
            FIND_CHILD(QRadioButton, dialog, "rbOne")->setChecked(true);
            // The last list entry is taken. Its id must be positive, and the report text must
            // equal the stored SelName.
            list->setCurrentIndex(list->count() - 1);
            ok(dialog);
        });
        QVERIFY(listCount > 0);
        QVERIFY(panel->SelectedId() > 0);
        QCOMPARE(panel->ReportText(), panel->state().SelName);
    }

    // A 260-pixel host is too narrow for the name plus its grouping suffix, so the centred label
    // takes over. QTRY_VERIFY waits for the relayout after widening, which happens during event
    // processing.
    void longNameMovesToTheCentredText()
    {
        auto *obekt = add(new TFramePanObekt(*m_session));
        obekt->InitPanel();
        m_host->resize(260, 200);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        auto *details = FIND_CHILD(QLabel, obekt, "PanelDetails");
        auto *centred = FIND_CHILD(QLabel, obekt, "stDetails");
        QVERIFY(details->isVisible());
        QVERIFY(!centred->isVisible());
        choose(obekt, [](QDialog *dialog) {
            FIND_CHILD(QRadioButton, dialog, "rbOne")->setChecked(true);
            selectId(FIND_CHILD(QComboBox, dialog, "cbList"), 1);
            FIND_CHILD(QCheckBox, dialog, "chbGroup")->setChecked(true);
            ok(dialog);
        });
        QCOMPARE(centred->text(), QStringLiteral("Офис на Садовой (с группировкой)"));
        QVERIFY(!details->isVisible());
        QVERIFY(centred->isVisible());
        // Room enough again: back on one line.
        m_host->resize(1200, 200);
        QTRY_VERIFY(details->isVisible());
        QVERIFY(!centred->isVisible());
        QCOMPARE(details->text(), QStringLiteral("Офис на Садовой (с группировкой)"));
    }

    void periodPanel()
    {
        auto *period = add(new TFramePanPeriod(*m_session));
        auto *other = add(new TFramePanPeriod(*m_session));
        period->InitPanel();
        other->InitPanel();
        // The work period comes from the session's TGL, and both panels start on it.
        const QDate from = m_session->TGL.RPeriodDate1, to = m_session->TGL.RPeriodDate2;
        const QString workText = from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") + to.toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(period->title(), QStringLiteral("Период"));
        QCOMPARE(modeText(period), QStringLiteral("Текущий РП"));
        QCOMPARE(detailsText(period, "PanelPeriod"), workText);
        QCOMPARE(period->Date1(), from);
        QCOMPARE(period->Date2(), to);

        choose(period, [&](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TfrmChoose_Period"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Выберите период"));
            QVERIFY(FIND_CHILD(QRadioButton, dialog, "rbRP")->isChecked());
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edRP1")->text(), from.toString(QStringLiteral("dd.MM.yyyy")));
            QVERIFY(FIND_CHILD(QLineEdit, dialog, "edRP2")->isReadOnly());
            QCOMPARE(FIND_CHILD(QSpinBox, dialog, "seQuarterYear")->maximum(), 2200);
            FIND_CHILD(QRadioButton, dialog, "rbQuarter")->setChecked(true);
            // Index 3 of cbQuarter is the fourth quarter, which in 2024 runs from 1 October to 31
            // December.
            FIND_CHILD(QComboBox, dialog, "cbQuarter")->setCurrentIndex(3);
            FIND_CHILD(QSpinBox, dialog, "seQuarterYear")->setValue(2024);
            ok(dialog);
        });
        QCOMPARE(modeText(period), QStringLiteral("Квартал"));
        QCOMPARE(detailsText(period, "PanelPeriod"), QStringLiteral("4 квартал 2024"));
        QCOMPARE(period->Date1(), QDate(2024, 10, 1));
        QCOMPARE(period->Date2(), QDate(2024, 12, 31));
        // The second panel still has its work-period start, which shows the period state is not
        // shared.
        QCOMPARE(other->Date1(), from);

        // Cancel keeps the quarter.
        choose(period, [](QDialog *dialog) {
            QVERIFY(FIND_CHILD(QRadioButton, dialog, "rbQuarter")->isChecked());
            QCOMPARE(FIND_CHILD(QComboBox, dialog, "cbQuarter")->currentIndex(), 3);
            FIND_CHILD(QRadioButton, dialog, "rbMonth")->setChecked(true);
            cancel(dialog);
        });
        QCOMPARE(period->PeriodText(), QStringLiteral("4 квартал 2024"));

        choose(other, [](QDialog *dialog) {
            QVERIFY(FIND_CHILD(QRadioButton, dialog, "rbRP")->isChecked());
            FIND_CHILD(QRadioButton, dialog, "rbMonth")->setChecked(true);
            // Index 1 of cbMonth is February. In 2024 it ends on the 29th.
            FIND_CHILD(QComboBox, dialog, "cbMonth")->setCurrentIndex(1);
            FIND_CHILD(QSpinBox, dialog, "seMonthYear")->setValue(2024);
            ok(dialog);
        });
        QCOMPARE(other->PeriodText(), QStringLiteral("Февраль 2024"));
        QCOMPARE(other->Date2(), QDate(2024, 2, 29));
        QCOMPARE(period->PeriodText(), QStringLiteral("4 квартал 2024"));
    }

    // The host is made narrow so the long goods name later moves to stNomenk. The panel starts on
    // the first goods by name and the first row of the group lookup.
    void goodsPanel()
    {
        auto *goods = add(new TFramePanNomenk(*m_session));
        auto *other = add(new TFramePanNomenk(*m_session));
        goods->InitPanel();
        other->InitPanel();
        m_host->resize(260, 400);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QCOMPARE(goods->title(), QStringLiteral("Номенклатура"));
        QCOMPARE(modeText(goods), QStringLiteral("Вся"));
        QCOMPARE(detailsText(goods, "PanelNomenk"), QStringLiteral("Вся номенклатура"));
        QVERIFY(goods->GoodsCondition().isEmpty());
        // The first goods item by name is where the name list stands.
        const QString firstName = m_session->scalar(QStringLiteral("SELECT FIRST 1 NAME FROM TOVAR ORDER BY NAME")).toString();
        QCOMPARE(goods->state().goodsName, firstName);
        QCOMPARE(goods->state().groupId, m_session->DM().cdsTovarGrLU.valueAt(0, m_session->DM().cdsTovarGrLU.field(QStringLiteral("ID"))).toInt());
        QVERIFY(!goods->state().groupPath.isEmpty());

        // In the sample data, goods 5 is the stapler with article "000005".
        const int stapler = 5;
        choose(goods, [&](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TfrmChoose_Nomenk"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Выберите номенклатуру"));
            QVERIFY(FIND_CHILD(QRadioButton, dialog, "rbAll")->isChecked());
            auto *names = FIND_CHILD(QComboBox, dialog, "cbName");
            auto *artikuls = FIND_CHILD(QComboBox, dialog, "cbArtikul");
            QCOMPARE(names->currentText(), firstName);
            QCOMPARE(FIND_CHILD(QComboBox, dialog, "cbGroup")->currentText(), goods->state().groupPath);
            FIND_CHILD(QRadioButton, dialog, "rbTovar")->setChecked(true);
            // Choosing by article moves the name list along.
            selectId(artikuls, stapler);
            QCOMPARE(names->currentData().toInt(), stapler);
            QCOMPARE(artikuls->currentText(), QStringLiteral("000005"));
            ok(dialog);
        });
        QCOMPARE(modeText(goods), QStringLiteral("Наименование"));
        QCOMPARE(goods->ReportText(), QStringLiteral("Наименование Степлер №24/6, до 20 листов"));
        QCOMPARE(goods->GoodsCondition().param(QStringLiteral("NOMENK_TOVAR_ID")).toInt(), stapler);
        // Too long for the narrow panel: the centred text shows it.
        QVERIFY(FIND_CHILD(QLabel, goods, "stNomenk")->isVisible());
        QVERIFY(!FIND_CHILD(QLabel, goods, "PanelNomenk")->isVisible());
        QCOMPARE(FIND_CHILD(QLabel, goods, "stNomenk")->text(), QStringLiteral("Степлер №24/6, до 20 листов"));
        QCOMPARE(other->ReportText(), QStringLiteral("Вся номенклатура"));

        choose(goods, [&](QDialog *dialog) {
            QVERIFY(FIND_CHILD(QRadioButton, dialog, "rbTovar")->isChecked());
            QCOMPARE(FIND_CHILD(QComboBox, dialog, "cbName")->currentData().toInt(), stapler);
            FIND_CHILD(QRadioButton, dialog, "rbWord")->setChecked(true);
            auto *word = FIND_CHILD(QLineEdit, dialog, "edWord");
            word->setText(QStringLiteral("O'Neil"));
            // setText does not emit editingFinished, so it is emitted by hand for the dialog to
            // take the word. The bound word is upper-cased: "%O'NEIL%".
            emit word->editingFinished();
            ok(dialog);
        });
        QCOMPARE(goods->DisplayText(), QStringLiteral("\"O'Neil\""));
        QCOMPARE(goods->GoodsCondition().param(QStringLiteral("NOMENK_WORD")).toString(), QStringLiteral("%O'NEIL%"));
        QVERIFY(FIND_CHILD(QLabel, goods, "PanelNomenk")->isVisible());

        // A group, then Cancel on the way to the set keeps the group.
        choose(goods, [&](QDialog *dialog) {
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edWord")->text(), QStringLiteral("O'Neil"));
            FIND_CHILD(QRadioButton, dialog, "rbGroup")->setChecked(true);
            selectId(FIND_CHILD(QComboBox, dialog, "cbGroup"), 1);
            FIND_CHILD(QCheckBox, dialog, "chbSubgroups")->setChecked(true);
            ok(dialog);
        });
        QCOMPARE(goods->DisplayText(), QStringLiteral("Канцтовары (включая подгруппы)"));
        QCOMPARE(goods->GoodsCondition().param(QStringLiteral("NOMENK_GR_ID")).toInt(), 1);
        // Cancelling on the way to the set must leave the group choice as it was.
        choose(goods, [&](QDialog *dialog) {
            FIND_CHILD(QRadioButton, dialog, "rbSet")->setChecked(true);
            QCOMPARE(FIND_CHILD(QLabel, dialog, "lbSet")->text(), QStringLiteral("<Наименований: 0>"));
            QCOMPARE(FIND_CHILD(QPushButton, dialog, "btnSelSet")->toolTip(), QStringLiteral("Выбрать набор"));
            cancel(dialog);
        });
        QCOMPARE(modeText(goods), QStringLiteral("Группа"));

        // An empty set covers all goods.
        choose(other, [](QDialog *dialog) {
            FIND_CHILD(QRadioButton, dialog, "rbSet")->setChecked(true);
            ok(dialog);
        });
        QCOMPARE(other->DisplayText(), QStringLiteral("Наименований: 0"));
        QVERIFY(other->GoodsCondition().isEmpty());
        QVERIFY(FIND_CHILD(QLabel, other, "PanelNomenk")->isVisible());
    }

    // Closing the group lookup leaves the dialog no group to offer. OK with rbGroup then shows a
    // message and keeps the dialog open, and Cancel leaves the panel in Mode 1.
    void goodsDialogAsksForTheMissingGroup()
    {
        // No groups to choose from.
        m_session->DM().cdsTovarGrLU.close();
        auto *goods = add(new TFramePanNomenk(*m_session));
        goods->InitPanel();
        choose(goods, [&](QDialog *dialog) {
            FIND_CHILD(QRadioButton, dialog, "rbGroup")->setChecked(true);
            ok(dialog);
            QCOMPARE(m_session->messages().lastText(), QStringLiteral("Выберите группу товаров."));
            QVERIFY(dialog->isVisible());
            cancel(dialog);
        });
        QCOMPARE(goods->state().Mode, 1);
    }

    // The date panel starts on today's date and reads the picker's date back directly.
    void datePanel()
    {
        auto *date = add(new TFrameDate);
        date->InitPanel();
        QCOMPARE(date->title(), QStringLiteral("На дату"));
        auto *picker = FIND_CHILD(QDateEdit, date, "dtpDate");
        QCOMPARE(date->SelectedDate(), QDate::currentDate());
        picker->setDate(QDate(2024, 3, 8));
        QCOMPARE(date->SelectedDate(), QDate(2024, 3, 8));
    }

private:
    // The layout gives the panel to the host as its child, so resetting m_host deletes it.
    template <typename Panel>
    Panel *add(Panel *panel)
    {
        m_layout->addWidget(panel);
        return panel;
    }

    // The temporary configuration folder exists for the whole class and is removed when the test
    // object is destroyed.
    QTemporaryDir m_config;
    std::unique_ptr<SampleSession> m_session;
    std::unique_ptr<QWidget> m_host;
    // This pointer is only borrowed: the host owns the layout, and init() sets it again for each
    // test.
    QVBoxLayout *m_layout = nullptr;
};

// QTEST_MAIN supplies main(). The .moc include is needed for the Q_OBJECT class declared in this
// .cpp file.
QTEST_MAIN(TestParameterPanels)
#include "tst_parameterpanels.moc"
