/*
 * Logs in to a fresh copy of the sample database as the administrator before every test and opens
 * every lookup data set. The tests then check the lookups and the accounting settings copied into
 * the session, and the sorting of counterparties. They also drive the warehouse, period and
 * accounting settings dialogs. The dialogs and WorkChoice write their results into the session's
 * TGL, TDOSTUP and UchetOptions, which the tests compare with rows read straight from the
 * database.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/ListFill.h"
#include "common/UchetOptions.h"
#include "common/WorkState.h"
#include "shell/Login.h"
#include "shell/TDM.h"
#include "shell/TfrmChoosePeriod.h"
#include "shell/TfrmChooseSklad.h"
#include "shell/TfrmOptionsUchet.h"
#include "shell/WorkChoice.h"
#include "platform/data/DataRoutines.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The shared lookups, the accounting settings and the choice of warehouse
// and period, after a real login to the sample database.
class TestSharedData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;

    // QCOMPARE here only returns from this helper on failure. openAll runs only after a connected
    // login.
    void login(const QString &user, const QString &password)
    {
        const Login::Result result = Login::run(*m_session, m_db->params(), m_db->path(), user, password);
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        m_session->DM().openAll();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>();
        // Set before the login so that lookup texts carry no ID prefix. choosingAWarehouse turns
        // it on later.
        m_session->TMyApplicationOptions.IF_ShowId = false;
        login(QStringLiteral("Администратор"), QStringLiteral("123"));
    }
    void cleanup()
    {
        m_session.reset();
        // The connection is closed after the session is released and before the database is
        // removed.
        FirebirdConnection::close();
        m_db.reset();
    }

    void lookupsOpenWithTheirTexts()
    {
        for (DataSet *dataSet : m_session->DM().dataSets())
            QVERIFY2(dataSet->isActive(), qPrintable(dataSet->objectName()));
        QVERIFY(m_session->DM().cdsTovarLU.rowCount() >= 10);
        QCOMPARE(m_session->DM().cdsTovarLU.indexFieldNames(), QStringLiteral("ID"));
        // Looks up by key columns and values and returns one column. The full name and the address
        // are joined across the levels of the hierarchy.
        QCOMPARE(m_session->DM().cdsSlocatLU.lookupValue({"ID"}, {4}, "FULLSLNAME").toString(),
                 QStringLiteral("Основной склад / Стеллаж 1 / Полка 1"));
        QCOMPARE(m_session->DM().cdsSlocatLU.lookupValue({"ID"}, {4}, "FULLSLADR").toString(), QStringLiteral("1.1.1"));
        QCOMPARE(m_session->DM().cdsTovarGrLU.lookupValue({"ID"}, {4}, "FULLPATH").toString(),
                 QStringLiteral("Канцтовары / Бумажная продукция"));
        // Of the two warehouse lookups, only the second offers the row with ID -2.
        QVERIFY(m_session->DM().cdsSkladLU2.locate("ID", -2)); // "all warehouses" is offered to the manager
        QVERIFY(!m_session->DM().cdsSkladLU.locate("ID", -2));

        // The accounting settings are copied out with the parameter captions.
        const QVariant markup = m_db->scalar("SELECT NACENKA FROM UCHINFO");
        // The raw column is parsed with three decimals so that the comparison is between Decimal
        // values.
        QCOMPARE(m_session->UchetOptions.NACENKA, Decimal::parse(markup.toString(), 3));
        QCOMPARE(m_session->UchetOptions.NDSVAR, m_db->scalar("SELECT NDSVAR FROM UCHINFO").toInt());
        QCOMPARE(m_session->UchetOptions.ParamCaption[0], m_db->scalar("SELECT NAME FROM PARAMGR WHERE ID = 1").toString());
        QVERIFY(!m_session->UchetOptions.ParamCaption[3].isEmpty());
    }

    void sortingSettingsReorderCounterparties()
    {
        // The first value sets the order of cdsPostavLU and the second that of cdsCagentLU. The
        // third is not an accepted column name.
        m_session->DM().setSorting(QStringLiteral("NAME"), QStringLiteral("ID"), QStringLiteral("NAME; DROP TABLE CAGENT"));
        QVERIFY(m_session->DM().cdsPostavLU.query().lines().contains(QStringLiteral("ORDER BY NAME")));
        QVERIFY(m_session->DM().cdsCagentLU.query().lines().contains(QStringLiteral("ORDER BY ID"))); // only ID or NAME
        QStringList names;
        const Field *name = m_session->DM().cdsPostavLU.field("NAME");
        for (int row = 0; row < m_session->DM().cdsPostavLU.rowCount(); ++row)
            names << m_session->DM().cdsPostavLU.displayTextAt(row, name);
        QStringList sorted = names;
        // Locale-aware order matches the order of the Cyrillic names. The size check keeps the
        // comparison from passing on a list too short to be out of order.
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        QVERIFY(names.size() > 2);
        QCOMPARE(names, sorted);
    }

    void choosingAWarehouse()
    {
        MessageRecorder messages;
        TfrmChooseSklad dialog(*m_session);
        // Set before prepare so that each item text starts with its ID in brackets.
        m_session->TMyApplicationOptions.IF_ShowId = true;
        // With false, Cancel is disabled and reject leaves the dialog open, as the next checks
        // show.
        dialog.prepare(false);
        dialog.show();
        QListWidget *list = FIND_CHILD(QListWidget, &dialog, "lbSklad");
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("[1] ")));
        QVERIFY(!FIND_CHILD(QPushButton, &dialog, "btnCancel")->isEnabled());
        dialog.reject(); // compulsory after login: Escape does not close it
        QVERIFY(dialog.isVisible());

        // Selects the list item whose stored ID is 2.
        SelectId(list, 2);
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting writes the warehouse with its displayed name, the user's access row for it and
        // the warehouse's sale kind into the session.
        QCOMPARE(m_session->TGL.SkladId, 2);
        QCOMPARE(m_session->TGL.SkladName, QStringLiteral("[2] Склад магазина"));
        QCOMPARE(m_session->TDOSTUP.DostupId, 2);
        QCOMPARE(m_session->TGL.SkladRealizId, 1);
        QCOMPARE(m_session->TGL.SkladRealizName, m_db->scalar("SELECT NAME FROM KINDREALIZ WHERE ID = 1").toString());
        QCOMPARE(messages.count(), 0);

        // A warehouse without a sale kind, and a user without rights there.
        m_db->exec("UPDATE SLOCAT SET REALIZ_ID = NULL WHERE ID = 1");
        m_db->exec("DELETE FROM USERDOST WHERE USER_ID = 1 AND SKLAD_ID = 1");
        // The lookup is reopened so that ChooseSklad sees the changed warehouse row.
        Reopen(m_session->DM().cdsSkladLU);
        // The problems come back as texts in the order found rather than as message boxes: first
        // the missing access row, then the refusal.
        const QStringList refused = WorkChoice::ChooseSklad(*m_session, 1, QStringLiteral("Основной склад"));
        QCOMPARE(m_session->TGL.SkladRealizName, QStringLiteral("<Не выбрано>"));
        QCOMPARE(m_session->TDOSTUP.DostupId, 0);
        QCOMPARE(m_session->TDOSTUP.DostupName, QStringLiteral("-Нет доступа-"));
        QCOMPARE(refused, QStringList({QStringLiteral("Ошибка в справочнике пользователей.\nНе найдена запись с правами пользователя для этого склада."),
                                       QStringLiteral("У пользователя Администратор нет прав работать с выбранным складом.")}));
    }

    void choosingAPeriod()
    {
        TfrmChoosePeriod dialog(*m_session);
        dialog.show();
        QVERIFY(dialog.periods().rowCount() >= 1);
        const QModelIndex status = dialog.grid()->model()->index(0, 2);
        QCOMPARE(dialog.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Статус"));
        QCOMPARE(status.data().toString(), QStringLiteral("--- ОТКРЫТ ---"));
        QSignalSpy chosen(&dialog, &TfrmChoosePeriod::periodChosen);
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        // OK on the first row chooses the period with the smallest ID.
        QCOMPARE(m_session->TGL.RPeriodId, m_db->scalar("SELECT MIN(ID) FROM RPERIOD").toInt());
        QVERIFY(m_session->TGL.RPeriodOpen);
        QVERIFY(m_session->TGL.RPeriodDate1 <= QDate::currentDate() && QDate::currentDate() <= m_session->TGL.RPeriodDate2);
        // The status value # maps to the closed text.
        QCOMPARE(PeriodStatusName(QStringLiteral("#")), QStringLiteral("<< ЗАКРЫТ >>"));

        // No periods at all: none is chosen.
        m_db->exec("DELETE FROM RPERIOD");
        // A dialog opened on an empty period table leaves the session with ID -1 and no open
        // period.
        TfrmChoosePeriod empty(*m_session);
        empty.show();
        QTest::mouseClick(FIND_CHILD(QPushButton, &empty, "btnOk"), Qt::LeftButton);
        QCOMPARE(m_session->TGL.RPeriodId, -1);
        QVERIFY(!m_session->TGL.RPeriodOpen);
    }

    void accountingSettingsDialog()
    {
        MessageRecorder messages;
        TfrmOptionsUchet dialog(*m_session);
        dialog.show();
        // The dialog holds six pages.
        QCOMPARE(dialog.pages()->count(), 6);
        QVERIFY(FIND_CHILD(QLineEdit, &dialog, "edNAMEORG")->isReadOnly());
        QComboBox *taxes = FIND_CHILD(QComboBox, &dialog, "cbNDSVar");
        QCOMPARE(taxes->currentIndex(), m_session->UchetOptions.NDSVAR);

        // A number field refuses letters and keeps its value.
        QLineEdit *markup = FIND_CHILD(QLineEdit, &dialog, "edNACENKA");
        const QString before = markup->text();
        markup->setText(QStringLiteral("двадцать"));
        // The check runs when editing finishes, so the signal is emitted by hand after setText.
        emit markup->editingFinished();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(markup->text(), before);

        // A comma decimal separator is accepted, and the value is stored with a point as 12.5.
        markup->setText(QStringLiteral("12,5"));
        emit markup->editingFinished();
        FIND_CHILD(QCheckBox, &dialog, "chbCELYEROUND")->setChecked(true);
        taxes->setCurrentIndex(0);
        FIND_CHILD(QComboBox, &dialog, "cbKoef2Oper")->setCurrentIndex(1);
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->scalar("SELECT NACENKA FROM UCHINFO").toString(), QStringLiteral("12.5"));
        // The concatenation reads CELYEROUND T, NDSVAR 0 and KOEF2_OPER 2, so combo index 1 is
        // stored as 2.
        QCOMPARE(m_db->scalar("SELECT CELYEROUND || NDSVAR || KOEF2_OPER FROM UCHINFO").toString(), QStringLiteral("T02"));
        QVERIFY(m_session->UchetOptions.CELYEROUND);
        QCOMPARE(m_session->UchetOptions.NDSVAR, 0);

        // Cancel stores nothing and leaves the row as it was.
        TfrmOptionsUchet again(*m_session);
        again.show();
        FIND_CHILD(QCheckBox, &again, "chbCELYEROUND")->setChecked(false);
        QTest::mouseClick(FIND_CHILD(QPushButton, &again, "btnCancel"), Qt::LeftButton);
        QCOMPARE(m_db->scalar("SELECT TRIM(CELYEROUND) FROM UCHINFO").toString(), QStringLiteral("T"));
        QVERIFY(m_session->DM().cdsUchInfo.field("CELYEROUND")->asBool());
        // Cancel leaves the cached settings row unchanged and with no pending edits.
        QVERIFY(!m_session->DM().cdsUchInfo.hasPendingChanges());
    }
};

QTEST_MAIN(TestSharedData)
#include "tst_shareddata.moc"
