#include "TestDatabase.h"
#include "catalogue/CatalogueStatements.h"
#include "common/CommonStatements.h"
#include "documents/DocumentStatements.h"
#include "platform/data/SqlText.h"
#include "shell/ShellStatements.h"
#include "shell/Session.h"
#include "shell/TDM.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// Every SQL text the programs send must be accepted by a fresh database.
// The texts are prepared, not run, with their named parameters bound the way
// the programs bind them. A text that calls a stored procedure the database
// does not have yet waits for the work that adds that procedure.
class TestStatements : public QObject
{
    Q_OBJECT

private:
    // Texts that are faulty as first written, and the form the programs send.
    static QHash<int, QString> mendedTexts()
    {
        return {
            // COMMENT is also a column of USERTAB and CAGENT in the same join.
            {101, QStringLiteral("AND COMMENT LIKE|AND D.COMMENT LIKE")},
            // A blob column that is not grouped cannot be selected.
            {206, QStringLiteral("GROUP BY T.GR_ID, TG.NAME, TOVAR_ARTIKUL, TOVAR_NAME, EDIZM_NAME, TOVAR_IMAGE,"
                                 "|GROUP BY T.GR_ID, TG.NAME, TOVAR_ARTIKUL, TOVAR_NAME, EDIZM_NAME, TOVAR_IMAGE, TOVAR_IMAGE2,")},
        };
    }

    static QStringList contractProcedures()
    {
        return QStringLiteral(
            "P_CALCMOVES P_COPYMOVES P_FILLMOVES_FROMNALICH P_PERIOD_CLOSE P_PERIOD_OPEN P_RECALCDOC "
            "GET_MAX_PARAM_PARID GET_MAX_SLOCAT_LID GETCHILDRENCNT_SLOCAT GETCHILDREN_TOVARGR GETCHILDREN_CAGENTGR "
            "ISCHILDGR GET_USERTAB_ID GET_PARAMS_TEXT_P GET_SLSKLADID P_COPYPARTS P_DOC_MOVES P_NALD_COMPL3 "
            "P_FULLPATH P_FULLSLADR P_FULLSLNAME P_FULLSLNAMEWOS P_NALCAGENT P_NALICH P_NALICHALL P_NALICHD "
            "P_NALSOTR P_OSTATOK P_REPNALICH1 P_REPNALICHS1 P_REPNALZAKD1 P_REPOBSAL P_REP_KARTA_CENTRZAT "
            "P_REP_KARTA_OBEKT P_REP_KARTA_TOVAR GET_DOCS_ID GET_MOVES_ID GET_MOVES_NPP GET_LOGTAB_ID "
            "GET_RPERIOD_ID GET_TOVAR_ID GET_TOVARGR_ID GET_CAGENTGR_ID GET_PARAM_ID GET_SLOCAT_ID "
            "GET_MAX_DOC_NUMBER P_VERSION").split(QLatin1Char(' '));
    }

private slots:
    void everyStatementPrepares()
    {
        QFile file(qEnvironmentVariable("KALMIRA_SOURCE_DIR") + QStringLiteral("/tests/db/client-statements.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QJsonArray statements = QJsonDocument::fromJson(file.readAll()).array();
        QVERIFY(statements.size() > 200);

        TestDatabase database(TestDatabase::Template::Sample);
        QStringList present;
        QSqlQuery procedures(database.db());
        QVERIFY(procedures.exec("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES"));
        while (procedures.next())
            present << procedures.value(0).toString();
        QStringList absent;
        for (const QString &name : contractProcedures())
            if (!present.contains(name))
                absent << name;
        const QRegularExpression absentCall(QStringLiteral("\\b(%1)\\b").arg(absent.join(QLatin1Char('|'))),
                                            QRegularExpression::CaseInsensitiveOption);

        const QHash<int, QString> mended = mendedTexts();
        QStringList failures;
        QStringList waiting;
        int prepared = 0;
        for (const QJsonValue &value : statements) {
            const QJsonObject statement = value.toObject();
            const int id = statement.value("id").toInt();
            QString sql = statement.value("sql").toString();
            if (mended.contains(id)) {
                const QStringList change = mended.value(id).split(QLatin1Char('|'));
                QVERIFY2(sql.contains(change.at(0)), qPrintable(QStringLiteral("#%1 changed; update the mended text").arg(id)));
                sql.replace(change.at(0), change.at(1));
            }
            if (!absent.isEmpty() && absentCall.match(sql).hasMatch()) {
                waiting << QString::number(id);
                continue;
            }
            QSqlQuery query(database.db());
            if (!query.prepare(SqlText::toPositional(sql).sql))
                failures << QStringLiteral("#%1 (%2): %3").arg(id).arg(statement.value("table").toString(), query.lastError().databaseText());
            else
                ++prepared;
        }
        if (!waiting.isEmpty())
            qInfo("%d prepared; waiting for procedures not written yet: %s", prepared, qPrintable(waiting.join(QLatin1Char(','))));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The texts the code itself sends, taken from where the subsystems keep
    // them: a text changed in the code is checked as it now stands.
    void whatTheCodeSendsPrepares()
    {
        QStringList texts = CommonStatements::all() + ShellStatements::all() + CatalogueStatements::all()
                            + DocumentStatements::all();
        Session session;
        QList<DataSet *> lookups = session.DM().dataSets();
        lookups << &session.DMNomenk().cdsTovarGr << &session.DMNomenk().cdsTovar << &session.DMNomenk().cdsTovarFull
                << &session.DMNomenk().cdsTovarFullWithBarcode;
        for (const DataSet *lookup : std::as_const(lookups))
            texts << lookup->query().sql();

        TestDatabase database(TestDatabase::Template::Sample);
        QStringList failures;
        for (const QString &sql : std::as_const(texts)) {
            QVERIFY(!sql.trimmed().isEmpty());
            QSqlQuery query(database.db());
            if (!query.prepare(SqlText::toPositional(sql).sql))
                failures << sql.left(120) + QStringLiteral(": ") + query.lastError().databaseText();
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
