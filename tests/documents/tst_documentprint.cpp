/*
 * Tests document printing from start to finish. It fills the values a print form reads, lays
 * documents out on the report templates, exports them to PDF and reads the text back with
 * pdftotext and pdfinfo, and drives the document window's print button and menu. initTestCase
 * builds one session and copies sample documents into fixture ids 4711–4724, which later slots
 * open by id. Slots share that database and session, and some add rows or change options that
 * later slots then see. Modal previews and dialogs are caught with TestUi::whenModalShown
 * callbacks, which must be registered before the action that opens them.
 */
#include "DocumentSession.h"
#include "WidgetFinder.h"
#include "common/NumberFormat.h"
#include "common/NumberWords.h"
#include "common/TextRoutines.h"
#include "documents/DocumentEditor.h"
#include "documents/DocumentPrint.h"
#include "documents/TfrmDocument.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"
#include "platform/reportui/ReportPreview.h"
#include "reports/CommonReportFunctions.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The text of a PDF as pdftotext reads it, every run of white space (and the
// no-break spaces of grouped numbers) one plain space.
QString pdfText(const QString &path, int page = 0)
{
    // With a page above zero, -f and -l both name that page, so only one page is extracted; with 0
    // the whole file is read.
    QStringList arguments;
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" output path sends the text to standard output, which is read back below.
    arguments << path << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    // A run over 60 seconds or a non-zero exit yields an empty string, which callers treat as "no
    // text in the PDF".
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString flat(QString text)
{
    // No-break spaces are replaced explicitly before the regex, so grouped numbers flatten no
    // matter how \s treats them.
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Finds a template's PrintForm by asking DocumentPrintMenu::decide for kinds 1 to 31 in turn; the
// first kind that offers the template supplies the form.
PrintForm formOf(const QString &templateName)
{
    for (int kind = 1; kind <= 31; ++kind)
        for (const PrintForm &form : DocumentPrintMenu::decide(kind, false).forms)
            if (form.templateName == templateName)
                return form;
    // No kind offers the name: a form is built from the template name alone, so the template can
    // still be prepared.
    return PrintForm{QString(), templateName, false};
}

} // namespace

// Printing documents on their forms: the values a form reads, the forms the
// button offers, and every delivered template laid out through the report
// engine and read back from its PDF.
class TestDocumentPrint : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase after the environment variables are set, and released in
    // cleanupTestCase before the temporary folders go away.
    std::unique_ptr<DocumentSession> m_session;
    // Serves as both KALMIRA_CONFIG_DIR and XDG_DATA_HOME, so the session writes its settings here
    // rather than in the user's folders.
    QTemporaryDir m_config;
    // Receives every PDF. It is removed on destruction unless KALMIRA_KEEP_OUTPUT is set.
    QTemporaryDir m_out;

    // A copy of document source (header and lines) as a document of kind,
    // numbered id; the copies' numbers are their ids.
    void copyDocument(int id, int kind, int source, const QString &changes = QString())
    {
        // The copy uses id for both ID and NUMBERDOC (%1 twice) and kind for KINDDOC_ID. OSNOVANIE
        // is always 'Договор № 17', which valuesOfASale expects. For example, copyDocument(4711,
        // 9, 4) makes sale 4711, numbered 4711, from document 4's header.
        TestDatabase &db = m_session->db();
        db.exec(QStringLiteral(
                    "INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_REALIZB, SKIDKAPR, "
                    "SUMMA_SKIDKA, SUMMA_REALIZ, SUMMA_NDS, SUMMA_NDS2, SUMMA_W_NDS, SKLAD_ID, SKLADKOR_ID, POSTAV_ID, "
                    "SOTRUD_ID, OBEKT_ID, POKUP_ID, OSNOVANIE, COMMENT, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, "
                    "FIRMA_ID, SPOSOPL, DOSTFAKT) SELECT %1, %2, RPERIOD_ID, DATEDOC, %1, SUMMA, SUMMA_REALIZB, SKIDKAPR, "
                    "SUMMA_SKIDKA, SUMMA_REALIZ, SUMMA_NDS, SUMMA_NDS2, SUMMA_W_NDS, SKLAD_ID, SKLADKOR_ID, POSTAV_ID, "
                    "SOTRUD_ID, OBEKT_ID, POKUP_ID, 'Договор № 17', COMMENT, CREATOR_ID, MODIFIER_ID, 'F', NDSVDOC, FIRMA_ID, "
                    "SPOSOPL, DOSTFAKT FROM DOCS WHERE ID=%3")
                    .arg(id)
                    .arg(kind)
                    .arg(source));
        // Only source lines with DIR_FLAG=1 are copied, and the copies get DIR_FLAG 1 too.
        copyLines(id, source, 1);
        // changes is a raw SET clause, such as "OBEKT_ID=1, POSTAV_ID=-1". It runs after the lines
        // are copied.
        if (!changes.isEmpty())
            db.exec(QStringLiteral("UPDATE DOCS SET %1 WHERE ID=%2").arg(changes).arg(id));
    }
    // Appends source's DIR_FLAG=1 lines to document id in NPP order, each with a fresh ID and NPP
    // from the generators and with DIR_FLAG set to dirFlag.
    void copyLines(int id, int source, int dirFlag)
    {
        m_session->db().exec(QStringLiteral(
                                 "INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, "
                                 "SLOCATKOR_ID, CENA_REALIZB, SUMMA_REALIZB, SKIDKAPR, SUMMA_SKIDKA, CENA_REALIZ, SUMMA_REALIZ, "
                                 "STAVKA_NDS, STAVKA_NDS2, SUMMA_NDS, SUMMA_NDS2, CENA_W_NDS, SUMMA_W_NDS, DIR_FLAG) "
                                 "SELECT GEN_ID(GEN_MOVES_ID, 1), %1, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, "
                                 "GEN_ID(GEN_MOVES_NPP, 1), SLOCAT_ID, SLOCATKOR_ID, CENA_REALIZB, SUMMA_REALIZB, SKIDKAPR, "
                                 "SUMMA_SKIDKA, CENA_REALIZ, SUMMA_REALIZ, STAVKA_NDS, STAVKA_NDS2, SUMMA_NDS, SUMMA_NDS2, "
                                 "CENA_W_NDS, SUMMA_W_NDS, %3 FROM MOVES WHERE DOC_ID=%2 AND DIR_FLAG=1 ORDER BY NPP")
                                 .arg(id)
                                 .arg(source)
                                 .arg(dirFlag));
    }

    // Each call reads the rows as they stand, so database updates made earlier in a slot are seen
    // by the editor it returns.
    std::unique_ptr<DocumentEditor> openEditor(int id)
    {
        auto editor = std::make_unique<DocumentEditor>(*m_session, id, false, false);
        editor->open();
        return editor;
    }

    // Lays the document out on the form and returns the PDF's path.
    QString renderToPdf(DocumentEditor &editor, const QString &templateName, DocumentPrintValues *values = nullptr)
    {
        // The print object reads the open editor. prepare fills the report for the form, with
        // "frmDocument" as the context's form name.
        DocumentPrint print(*m_session, editor);
        Report report;
        print.prepare(report, formOf(templateName), DocumentPrintContext{QStringLiteral("frmDocument"), QString()});
        // The file name is the template plus the document id, e.g. RepDocTorg124711.pdf. Rendering
        // the same pair again overwrites it.
        const QString path = m_out.filePath(templateName + QString::number(editor.docId()) + QStringLiteral(".pdf"));
        ReportExport::toPdf(report.render(), path);
        // Values are copied only after prepare, so they are the ones the laid-out report actually
        // read.
        if (values)
            *values = print.values();
        return path;
    }

    // Returns nullptr when load fails, which callers catch with QVERIFY(window).
    std::unique_ptr<TfrmDocument> openWindow(int id)
    {
        auto window = std::make_unique<TfrmDocument>(*m_session, id, false, false);
        // The unique_ptr owns the window; with delete-on-close, closing it would free it behind
        // the pointer's back.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!window->load())
            return nullptr;
        window->show();
        return window;
    }

private slots:
    void initTestCase()
    {
        // Both variables are set before the session is created, so nothing it opens reads the
        // user's real configuration.
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_config.path().toUtf8());
        // Registers the report functions the templates call; this must happen before any report is
        // prepared.
        registerCommonReportFunctions();
        // KALMIRA_KEEP_OUTPUT=1 keeps the PDFs to look at.
        m_out.setAutoRemove(!qEnvironmentVariableIsSet("KALMIRA_KEEP_OUTPUT"));
        if (!m_out.autoRemove())
            qInfo("PDFs in %s", qPrintable(m_out.path()));
        m_session = std::make_unique<DocumentSession>();
        // This user name is what valuesOfASale expects for UserName.
        m_session->TGL.UserFio = QStringLiteral("Администратор системы");
        // Templates load from the source tree; without KALMIRA_SOURCE_DIR the path becomes
        // "/resources/Reports/".
        m_session->TGL.ReportsDir = qEnvironmentVariable("KALMIRA_SOURCE_DIR") + QStringLiteral("/resources/Reports/");
        // Fixture documents of the kinds the sample lacks, numbered by their ids.
        copyDocument(4711, 9, 4);                      // sale to a buyer
        // The fixture ids are fixed numbers; valuesOfASale, templatesPrintTheDocument and the
        // button tests look them up by these values.
        copyDocument(4712, 14, 4);                     // invoice
        copyDocument(4713, 15, 4);                     // tax invoice
        copyDocument(4714, 1, 1);                      // receipt from a supplier
        // The object documents point at object 1 and clear the supplier with -1, so ObektName is
        // the counterparty their forms print.
        copyDocument(4715, 3, 1, QStringLiteral("OBEKT_ID=1, POSTAV_ID=-1"));  // issue to an object
        copyDocument(4716, 4, 1, QStringLiteral("OBEKT_ID=1, POSTAV_ID=-1"));  // its return
        copyDocument(4717, 5, 3);                      // transfer
        copyDocument(4718, 8, 1, QStringLiteral("POSTAV_ID=-1"));              // write-off
        copyDocument(4719, 13, 1, QStringLiteral("SOTRUD_ID=1"));             // power of attorney
        copyDocument(4720, 16, 1, QStringLiteral("POSTAV_ID=-1"));             // assembly
        // The assembly also gets document 2's lines, written with DIR_FLAG=-1, so it carries lines
        // of both flags.
        copyLines(4720, 2, -1);
        copyDocument(4721, 11, 5);                     // cash in
        copyDocument(4722, 12, 5);                     // cash out
        // The negative sum gives settlementAmountInWordsHasNoSign a signed amount whose words must
        // drop the sign.
        copyDocument(4723, 23, 5, QStringLiteral("SUMMA=-1234.56"));           // settlement we owe
        copyDocument(4724, 10, 4);                     // sale return
    }
    // The session is released here, while m_config still exists.
    void cleanupTestCase() { m_session.reset(); }

    // With KALMIRA_DOC_PICTURES=<folder>: the sample sale on ТОРГ-12 and УПД,
    // first pages as pictures, for the readme.
    void writeSamplePictures()
    {
        // This slot is skipped unless the variable names a folder; then it writes two PNGs there.
        const QString folder = qEnvironmentVariable("KALMIRA_DOC_PICTURES");
        if (folder.isEmpty())
            QSKIP("KALMIRA_DOC_PICTURES not set");
        // Uses sample document 4 itself, not one of the fixture copies.
        auto editor = openEditor(4);
        for (const auto &[templateName, file] : {std::pair{QStringLiteral("RepDocTorg12"), QStringLiteral("torg12-sample.png")},
                                                 std::pair{QStringLiteral("RepDocUPD"), QStringLiteral("upd-sample.png")}}) {
            DocumentPrint print(*m_session, *editor);
            Report report;
            print.prepare(report, formOf(templateName), {});
            const RenderedReport rendered = report.render();
            // The page size is in millimetres, since paintPage scales by dotsPerMm. A 210 mm wide
            // page becomes a 1050-pixel-wide image.
            const double dotsPerMm = 5;
            const RenderedPage page = rendered.pages.at(0);
            QImage image(QSize(int(page.width * dotsPerMm), int(page.height * dotsPerMm)), QImage::Format_RGB32);
            // An RGB32 image starts uninitialised, so it is filled white before painting.
            image.fill(Qt::white);
            QPainter painter(&image);
            ReportPainter::paintPage(painter, rendered, 0, dotsPerMm);
            // The painter is ended before saving, so all drawing is finished in the image.
            painter.end();
            QVERIFY(image.save(QDir(folder).filePath(file)));
        }
    }

    void valuesOfASale_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The buyer name and the date come from the database when the data rows are built, so the
        // expectations follow the sample rather than fixed text.
        const QString buyer = m_session->scalar(QStringLiteral("SELECT NAME FROM CAGENT WHERE ID=3")).toString();
        const QDate date = m_session->scalar(QStringLiteral("SELECT DATEDOC FROM DOCS WHERE ID=4711")).toDate();
        const auto row = [](const char *name, const QString &expected) { QTest::newRow(name) << QString::fromLatin1(name) << expected; };
        row("Number", QStringLiteral("4711"));
        row("Datedoc", date.toString(QStringLiteral("dd.MM.yyyy")));
        // DatedocPo is the document date plus ten days, e.g. 01.03.2024 gives 11.03.2024.
        row("DatedocPo", date.addDays(10).toString(QStringLiteral("dd.MM.yyyy")));
        row("DatedocMes", DateInWords(date));
        row("DocCaption", QStringLiteral("Реализация от %1 № 4711").arg(date.toString(QStringLiteral("dd.MM.yyyy"))));
        // The organisation's name, INN and BIK are the sample's stored requisites, compared as
        // fixed text.
        row("NameOrg", QStringLiteral("ООО «Северный ветер»"));
        row("INN", QStringLiteral("7801234567"));
        row("BankBik", QStringLiteral("044030001"));
        row("PokupName", buyer);
        row("CagentName", buyer);
        row("Line2", QStringLiteral("Покупатель: ") + buyer);
        row("Sklad", QStringLiteral("Со склада: ") + m_session->scalar(QStringLiteral("SELECT NAME FROM SLOCAT WHERE ID=1")).toString());
        row("Osnovanie", QStringLiteral("Договор № 17"));
        // KolNaimChislo and KolNaim count the lines (3), while SumKolvo and SumKolvoProp sum their
        // quantities (10).
        row("KolNaimChislo", QStringLiteral("3"));
        row("KolNaim", QStringLiteral("три"));
        row("SumKolvo", QStringLiteral("10"));
        row("SumKolvoProp", QStringLiteral("десять"));
        // Money values are formatted with MoneyText(…, false), so the comparison follows that
        // routine's formatting. Sales and the total with VAT are 4230.00, VAT is 705.00, and cost
        // is 3025.00.
        row("Sum_SummaRealiz", MoneyText(Decimal::parse(u"4230.00"), false));
        row("DocSummaRealiz", MoneyText(Decimal::parse(u"4230.00"), false));
        row("DocSummaNDS", MoneyText(Decimal::parse(u"705.00"), false));
        row("SummaTax1", MoneyText(Decimal::parse(u"705.00"), false));
        row("Sum_Summa", MoneyText(Decimal::parse(u"3025.00"), false));
        row("SummaRealizProp", MoneyToWords(QStringLiteral("4230.00"), m_session->UchetOptions.DENED, m_session->UchetOptions.DENEDK).trimmed());
        row("UserName", QStringLiteral("Администратор системы"));
        // tov_oper must exist but be empty; valuesOfASale checks presence separately from text.
        row("tov_oper", QString());
        row("FORMNAME", QStringLiteral("frmDocument"));
    }
    void valuesOfASale()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        auto editor = openEditor(4711);
        DocumentPrintValues values;
        values.fill(*m_session, *editor, DocumentPrintContext{QStringLiteral("frmDocument"), QString()});
        // has_value tells a missing name apart from a present but empty value such as tov_oper.
        QVERIFY2(values.value(name).has_value(), qPrintable(name));
        QCOMPARE(values.text(name), expected);
    }

    void valueListKeepsOrderAndReplaces()
    {
        auto editor = openEditor(4711);
        DocumentPrintValues values;
        values.fill(*m_session, *editor, {});
        // Records keep a fixed order: DocCaption first, then Number.
        QCOMPARE(values.records().first().Name, QStringLiteral("DocCaption"));
        const int size = values.records().size();
        // set on an existing name replaces it in place; the size and the position at index 1 stay
        // the same.
        values.set(QStringLiteral("Number"), QStringLiteral("99"));
        QCOMPARE(values.records().size(), size);
        QCOMPARE(values.records().at(1).Name, QStringLiteral("Number"));
        QCOMPARE(values.text(QStringLiteral("Number")), QStringLiteral("99"));
        QVERIFY(!values.value(QStringLiteral("number")).has_value()); // names match exactly
        // Filling again starts from an empty list.
        values.fill(*m_session, *editor, {});
        QCOMPARE(values.text(QStringLiteral("Number")), QStringLiteral("4711"));
        QCOMPARE(values.records().size(), size);
    }

    void userWithoutCostsSeesNoPurchaseSums()
    {
        // RM is saved and put back right after rendering, before any check, so a failing check
        // cannot leave later slots with RM=1.
        const int rm = m_session->TDOSTUP.RM;
        m_session->TDOSTUP.RM = 1;
        auto editor = openEditor(4711);
        DocumentPrintValues values;
        values.fill(*m_session, *editor, {});
        // The PDF is rendered while RM=1, so the paper shows the restricted user's view.
        QString pdf = flat(pdfText(renderToPdf(*editor, QStringLiteral("RepDoc"))));
        m_session->TDOSTUP.RM = rm;
        // With RM=1 the cost total Sum_Summa is empty, but the sales total is still filled.
        QCOMPARE(values.text(QStringLiteral("Sum_Summa")), QString());
        QCOMPARE(values.text(QStringLiteral("DostupRm")), QStringLiteral("1"));
        QVERIFY(!values.text(QStringLiteral("Sum_SummaRealiz")).isEmpty());
        // Cost prices and sums of the lines (310,00; 1 550,00) are not on the paper.
        QVERIFY2(!pdf.contains(QStringLiteral("1 550,00")) && !pdf.contains(QStringLiteral("310,00")), qPrintable(pdf));
        // 3 025,00 and its words are the cost total, so neither may appear.
        QVERIFY(!pdf.contains(QStringLiteral("3 025,00")));
        QVERIFY(!pdf.contains(QStringLiteral("Три тысячи двадцать пять")));
    }

    void settlementAmountInWordsHasNoSign()
    {
        auto editor = openEditor(4723);
        DocumentPrintValues values;
        // The context's second field becomes RaschetName; the form name is empty here.
        values.fill(*m_session, *editor, DocumentPrintContext{QString(), QStringLiteral("Мы должны")});
        QCOMPARE(values.text(QStringLiteral("SummaKassaProp")),
                 MoneyToWords(QStringLiteral("1234.56"), m_session->UchetOptions.DENED, m_session->UchetOptions.DENEDK).trimmed());
        // The amount keeps its minus sign, while SummaKassaProp above is the words for 1234.56
        // with no sign.
        QVERIFY(values.text(QStringLiteral("SummaKassa")).startsWith(QLatin1Char('-')));
        QCOMPARE(values.text(QStringLiteral("RaschetName")), QStringLiteral("Мы должны"));
    }

    // Each template laid out for a document of its kind: the PDF carries the
    // number, the date, the counterparty, every line's name and quantity, the
    // total and the total in words.
    void templatesPrintTheDocument_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<int>("docId");
        // counterparty names a value whose text must be printed. total and words name the total
        // and its words; empty means the check is skipped.
        QTest::addColumn<QString>("counterparty"); // the value naming it; empty: none on the form
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("words");
        const auto row = [](const char *t, int id, const char *cp, const char *total, const char *words) {
            // Row names join the template and the id, e.g. "RepDocUPD 4713", because a template
            // can appear with more than one document.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(id)))
                << QString::fromLatin1(t) << id << QString::fromLatin1(cp) << QString::fromLatin1(total) << QString::fromLatin1(words);
        };
        row("RepDocTorg12", 4711, "PokupName", "DocSummaWNDS", "SummaWNDSProp");
        row("RepDocUPD", 4711, "PokupName", "DocSummaWNDS", "SummaWNDSProp");
        row("RepDocUPD", 4713, "PokupName", "DocSummaWNDS", "SummaWNDSProp");
        row("RepDocSchet", 4712, "PokupName", "DocSummaWNDS", "SummaWNDSProp");
        row("RepDocSchetFakt", 4713, "PokupName", "DocSummaWNDS", "SummaWNDSProp");
        row("RepDocCheque", 4711, "PokupName", "DocSummaRealiz", "SummaRealizProp");
        row("RepDoc_Realiz", 4711, "PokupName", "DocSummaRealiz", "SummaRealizProp");
        row("RepDoc_Realiz_CP", 4724, "PokupName", "DocSummaRealiz", "SummaRealizProp");
        row("RepDocM15", 4711, "PokupName", "DocSummaWNDS", "SummaWNDSProp");
        row("RepDocTTN", 4711, "PokupName", "DocSummaWNDS", "SummaWNDSProp");
        row("RepDoc", 4714, "PostavName", "Sum_Summa", "SummaKassaProp");
        row("RepDocM4", 4714, "PostavName", "Sum_Summa", "SummaKassaProp");
        row("RepDocM11", 4715, "ObektName", "Sum_Summa", "SummaKassaProp");
        row("RepDocNaklVP", 4715, "ObektName", "Sum_Summa", "SummaKassaProp");
        row("RepDocNaklVPVozvr", 4716, "ObektName", "Sum_Summa", "SummaKassaProp");
        row("RepDoc", 4717, "SkladKorName", "Sum_Summa", "SummaKassaProp");
        row("RepDocMB8", 4718, "", "Sum_Summa", "SummaKassaProp");
        // The power of attorney form has no total, so only the number, the date, the employee and
        // the lines are checked.
        row("RepDocM2", 4719, "SotrudName", "", "");
        row("RepDoc_Sborka", 4720, "", "Sum_Summa", "SummaKassaProp");
        row("RepDocKassa", 4721, "CagentName", "SummaKassa", "SummaKassaProp");
        row("RepDocKassaPKO", 4721, "CagentName", "SummaKassa", "SummaKassaProp");
        row("RepDocKassaRKO", 4722, "CagentName", "SummaKassa", "SummaKassaProp");
        row("RepDocCagent", 4723, "CagentName", "SummaKassa", "SummaKassaProp");
    }
    void templatesPrintTheDocument()
    {
        QFETCH(QString, templateName);
        QFETCH(int, docId);
        QFETCH(QString, counterparty);
        QFETCH(QString, total);
        QFETCH(QString, words);
        auto editor = openEditor(docId);
        DocumentPrintValues values;
        // values receives what prepare filled, so expected texts come from the same values the
        // report printed.
        const QString text = flat(pdfText(renderToPdf(*editor, templateName, &values)));
        QVERIFY2(!text.isEmpty(), "no text in the PDF");
        // Both sides are flattened, so a value with line breaks or no-break spaces still matches
        // the extracted text.
        const auto has = [&text](const QString &part) { return text.contains(flat(part)); };
#define HAS(part) QVERIFY2(has(part), qPrintable(QStringLiteral("missing «%1» in: %2").arg(part, text)))
        HAS(QString::number(docId));
        const QDate date = editor->header().value(QStringLiteral("DATEDOC")).toDate();
        // A form may print the date as digits or in words; either one passes.
        QVERIFY2(text.contains(date.toString(QStringLiteral("dd.MM.yyyy"))) || text.contains(flat(DateInWords(date))), qPrintable(text));
        if (!counterparty.isEmpty()) {
            // The value must be non-empty first; otherwise an empty string would trivially be
            // "contained".
            QVERIFY2(!values.text(counterparty).isEmpty(), qPrintable(counterparty));
            HAS(values.text(counterparty));
        }
        DataSet &lines = editor->lines();
        // Cash and settlement forms print no goods lines, so templates whose names start with
        // RepDocKassa and RepDocCagent skip the line check.
        if (templateName != QLatin1String("RepDocKassa") && !templateName.startsWith(QLatin1String("RepDocKassa"))
            && templateName != QLatin1String("RepDocCagent")) {
            QVERIFY(lines.rowCount() > 0);
            for (int row = 0; row < lines.rowCount(); ++row) {
                // value and field read the current row, so the cursor is moved before each read.
                lines.moveTo(row);
                HAS(lines.value(QStringLiteral("ELEMENT_NAME")).toString());
                // Quantities are expected in NumText3's format, the same routine that formats them
                // for printing.
                HAS(NumText3(lines.field(QStringLiteral("KOLVO"))->asDecimal()));
            }
        }
        if (!total.isEmpty()) {
            QVERIFY(!values.text(total).isEmpty());
            HAS(values.text(total));
            QVERIFY(!values.text(words).isEmpty());
            HAS(values.text(words));
        }
#undef HAS
    }

    // Names with quotes and brackets are data: they print as they are written.
    void textsPrintAsData()
    {
        const QString saved = m_session->UchetOptions.NAMEORG;
        // The name mixes double quotes, brackets, single quotes and a "+ 1" expression. It must
        // come out verbatim, not be treated as template syntax.
        const QString name = QStringLiteral("ООО \"Кавычки\" ['Сумма' + 1] и 'апостроф'");
        m_session->UchetOptions.NAMEORG = name;
        auto editor = openEditor(4711);
        const QString text = flat(pdfText(renderToPdf(*editor, QStringLiteral("RepDocTorg12"))));
        // The option is restored before the check, so the rest of the run sees the real
        // organisation name.
        m_session->UchetOptions.NAMEORG = saved;
        QVERIFY2(text.contains(name), qPrintable(text));
    }

    // The totals a legal form prints are the document's stored ones, to the kopeck.
    void totalsAreTheStoredOnes()
    {
        // Totals one kopeck off the line sums (4230.01 against 4230.00) show whether the form
        // prints stored totals or recomputes them. The original values are written back at the
        // end.
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET SUMMA_REALIZ=4230.01, SUMMA_W_NDS=4230.01, SUMMA_NDS=705.01 WHERE ID=4713"));
        auto editor = openEditor(4713);
        DocumentPrintValues values;
        const QString text = flat(pdfText(renderToPdf(*editor, QStringLiteral("RepDocSchetFakt"), &values)));
        QCOMPARE(values.text(QStringLiteral("DocSummaWNDS")), MoneyText(Decimal::parse(u"4230.01"), false));
        // 4230.01 prints as "4 230,01" after flattening, because the group separator becomes a
        // plain space.
        QVERIFY2(text.contains(QStringLiteral("4 230,01")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("705,01")));
        const QString words = values.text(QStringLiteral("SummaWNDSProp"));
        QCOMPARE(words, MoneyToWords(QStringLiteral("4230.01"), m_session->UchetOptions.DENED, m_session->UchetOptions.DENEDK).trimmed());
        QVERIFY2(text.contains(flat(words)), qPrintable(words + QStringLiteral(" | ") + text));
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET SUMMA_REALIZ=4230.00, SUMMA_W_NDS=4230.00, SUMMA_NDS=705.00 WHERE ID=4713"));
    }

    // A long sale: the table header on every page, the totals on the last only.
    void longTorg12Paginates()
    {
        TestDatabase &db = m_session->db();
        // Document 4800 is a sale copied from sample 4's period and date, with totals set to match
        // the 300 lines added below.
        db.exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_REALIZ, SUMMA_NDS, "
                               "SUMMA_NDS2, SUMMA_W_NDS, SKLAD_ID, POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, CREATOR_ID, MODIFIER_ID, "
                               "CHECK_PRINTED, NDSVDOC, FIRMA_ID, SPOSOPL, DOSTFAKT) SELECT 4800, 9, RPERIOD_ID, DATEDOC, 4800, "
                               "300.00, 3000.00, 500.00, 0, 3000.00, 1, -1, -1, -1, 3, 1, 1, 'F', 1, 1, 1, 'T' FROM DOCS WHERE ID=4"));
        // Each line costs 10.00 at sale, so 300 lines give 3000.00, the "3 000,00" and "триста"
        // checked on the last page. ELEMENT_ID cycles through 1 to 11, and NPP runs 1001 to 1300.
        for (int i = 1; i <= 300; ++i)
            db.exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, "
                                   "CENA_REALIZB, SUMMA_REALIZB, SKIDKAPR, SUMMA_SKIDKA, CENA_REALIZ, SUMMA_REALIZ, STAVKA_NDS, "
                                   "STAVKA_NDS2, SUMMA_NDS, SUMMA_NDS2, CENA_W_NDS, SUMMA_W_NDS) VALUES (GEN_ID(GEN_MOVES_ID, 1), "
                                   "4800, %1, 1, 1, 1.00, 1.00, %2, 1, 10.00, 10.00, 0, 0, 10.00, 10.00, 20, 0, 1.67, 0, 10.00, 10.00)")
                        .arg(1 + i % 11)
                        .arg(1000 + i));
        auto editor = openEditor(4800);
        QCOMPARE(editor->lines().rowCount(), 300);
        const QString path = renderToPdf(*editor, QStringLiteral("RepDocTorg12"));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(60000));
        // pdfinfo reports "Pages: N"; the count comes from that line.
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(pages.hasMatch());
        const int count = pages.captured(1).toInt();
        QVERIFY2(count >= 5, qPrintable(QString::number(count)));
        for (int page = 1; page <= count; ++page) {
            const QString text = flat(pdfText(path, page));
            // The column header must repeat on every page, the totals line must appear only on the
            // last, and the title only on the first.
            QVERIFY2(text.contains(QStringLiteral("Сумма с учетом НДС")), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(text)));
            QCOMPARE(text.contains(QStringLiteral("Всего по накладной")), page == count);
            QCOMPARE(text.contains(QStringLiteral("ТОВАРНАЯ НАКЛАДНАЯ")), page == 1);
        }
        const QString last = flat(pdfText(path, count));
        QVERIFY(last.contains(QStringLiteral("3 000,00")));
        QVERIFY(last.contains(QStringLiteral("триста")));
    }

    // A long goods name wraps inside its cell: the whole name is on the paper.
    void longNameWraps()
    {
        const QString name = QStringLiteral("Бумага офисная белая высшего класса плотностью восемьдесят граммов "
                                            "на квадратный метр формата А4 в пачках по пятьсот листов для лазерных принтеров");
        // The new name is put straight into the SQL, which works because it contains no quotes. It
        // is not reverted, so later slots see it on goods 3.
        m_session->db().exec(QStringLiteral("UPDATE TOVAR SET NAME='%1' WHERE ID=3").arg(name));
        // The goods lookup is reopened, so the editor opened next shows the new name.
        m_session->DM().cdsTovarLU.close();
        m_session->DM().cdsTovarLU.open();
        auto editor = openEditor(4711);
        const QString path = renderToPdf(*editor, QStringLiteral("RepDocTorg12"));
        QVERIFY2(flat(pdfText(path)).contains(name), qPrintable(flat(pdfText(path))));
    }

    // "Печать" offers exactly the kind's forms; a form missing requisites
    // still prints and one warning line names what is missing.
    void buttonOffersTheKindsForms_data()
    {
        QTest::addColumn<int>("docId");
        QTest::addColumn<int>("kind");
        // Each row is named by its kind number and pairs a fixture document with the kind it was
        // copied as.
        for (const auto &[id, kind] : {std::pair{4711, 9}, {4712, 14}, {4713, 15}, {4714, 1}, {4715, 3}, {4716, 4},
                                       {4717, 5}, {4718, 8}, {4719, 13}, {4720, 16}, {4721, 11}, {4722, 12}, {4723, 23}, {4724, 10}})
            QTest::newRow(qPrintable(QString::number(kind))) << id << kind;
    }
    void buttonOffersTheKindsForms()
    {
        QFETCH(int, docId);
        QFETCH(int, kind);
        auto window = openWindow(docId);
        QVERIFY(window);
        auto *button = FIND_CHILD(QPushButton, window.get(), "btnPrint");
        QVERIFY(button->isEnabled());
        const DocumentPrintMenu expected = DocumentPrintMenu::decide(kind, false);
        // A direct kind has no drop-down; clicking prints straight away.
        if (expected.direct) {
            QVERIFY(!button->menu());
        } else {
            // Otherwise the button's menu is the window's print menu. Each action's data is a
            // template name and its text a caption, in decide's order.
            QCOMPARE(button->menu(), window->printMenu());
            QStringList offered, captions;
            for (QAction *a : window->printMenu()->actions())
                offered << a->data().toString(), captions << a->text();
            QStringList wanted, wantedCaptions;
            for (const PrintForm &f : expected.forms)
                wanted << f.templateName, wantedCaptions << f.caption;
            QCOMPARE(offered, wanted);
            QCOMPARE(captions, wantedCaptions);
        }
    }

    // The seller prints a sale's simplified form on its own template.
    void sellerHasItsSimplifiedForm()
    {
        // AppKind is 2 only while the window opens; the checks run after it is reset, so the menu
        // they see was built at load.
        m_session->TGL.AppKind = 2;
        auto window = openWindow(4711);
        m_session->TGL.AppKind = 1;
        QVERIFY(window);
        const QList<QAction *> actions = window->printMenu()->actions();
        QVERIFY(!actions.isEmpty());
        QCOMPARE(actions.first()->data().toString(), QStringLiteral("RepDoc_Realiz_CP"));
        QCOMPARE(actions.first()->text(), QStringLiteral("Упрощенная форма"));
    }

    void directKindPrintsOnClick()
    {
        // Document 4712 has a kind whose print is direct (kind 14).
        auto window = openWindow(4712);
        QStringList texts;
        // The preview is modal and blocks, so the hook is registered before the click. It collects
        // every page's text and accepts, which closes the preview.
        TestUi::whenModalShown([&texts](QWidget *modal) {
            auto *preview = qobject_cast<ReportPreview *>(modal);
            QVERIFY(preview);
            for (int page = 0; page < preview->rendered().pages.size(); ++page)
                texts << preview->rendered().pageTexts(page);
            preview->accept();
        });
        // Messages are cleared, so the count afterwards reflects only this print.
        m_session->messages().clear();
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnPrint"), Qt::LeftButton);
        QTRY_VERIFY(!texts.isEmpty());
        QVERIFY(flat(texts.join(QLatin1Char(' '))).contains(QStringLiteral("Счет на оплату № 4712")));
        QCOMPARE(m_session->messages().count(), 0);
    }

    void missingRequisitesWarnButPrint()
    {
        // A sale without a buyer, printed while the organisation's INN is empty, gives two missing
        // requisites to report.
        copyDocument(4730, 9, 4, QStringLiteral("POKUP_ID=-1"));
        const QString inn = m_session->UchetOptions.INN;
        m_session->UchetOptions.INN.clear();
        auto window = openWindow(4730);
        QStringList texts;
        TestUi::whenModalShown([&texts](QWidget *modal) {
            auto *preview = qobject_cast<ReportPreview *>(modal);
            QVERIFY(preview);
            for (int page = 0; page < preview->rendered().pages.size(); ++page)
                texts << preview->rendered().pageTexts(page);
            preview->accept();
        });
        m_session->messages().clear();
        // Menu actions are found by the object name "miPrint" followed by the template name.
        QAction *torg12 = window->printMenu()->findChild<QAction *>(QStringLiteral("miPrintRepDocTorg12"));
        QVERIFY(torg12);
        torg12->trigger();
        QTRY_VERIFY(!texts.isEmpty());
        m_session->UchetOptions.INN = inn;
        // Both gaps come in one message on a single line, and the form still prints without the
        // "<Нет>" placeholder.
        QCOMPARE(m_session->messages().count(), 1);
        const QString warning = m_session->messages().lastText();
        QVERIFY(!warning.contains(QLatin1Char('\n')));
        QVERIFY2(warning.contains(QStringLiteral("ИНН организации")) && warning.contains(QStringLiteral("покупатель")), qPrintable(warning));
        const QString printed = flat(texts.join(QLatin1Char(' ')));
        QVERIFY(printed.contains(QStringLiteral("ТОВАРНАЯ НАКЛАДНАЯ")));
        QVERIFY2(!printed.contains(QStringLiteral("<Нет>")), qPrintable(printed));
    }

    void documentWithoutLinesPrints()
    {
        // Document 4731 is a sale header with a zero sum and no MOVES rows.
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                            "POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, "
                                            "SPOSOPL, DOSTFAKT) SELECT 4731, 9, RPERIOD_ID, DATEDOC, 4731, 0, 1, -1, -1, -1, 3, 1, 1, "
                                            "'F', 1, 1, 'T' FROM DOCS WHERE ID=4"));
        auto editor = openEditor(4731);
        DocumentPrint print(*m_session, *editor);
        Report report;
        const PrintForm form = formOf(QStringLiteral("RepDocUPD"));
        print.prepare(report, form, {});
        // The warning names the document lines as missing, yet the render below still produces the
        // number and the "Всего к оплате" line.
        QVERIFY(print.warning(form).contains(QStringLiteral("строки документа")));
        const QString path = m_out.filePath(QStringLiteral("empty.pdf"));
        ReportExport::toPdf(report.render(), path);
        const QString text = flat(pdfText(path));
        QVERIFY2(text.contains(QStringLiteral("4731")) && text.contains(QStringLiteral("Всего к оплате")), qPrintable(text));
    }

    void transferWithSalesPriceAsksThePrice()
    {
        // Document 4717 is a transfer, and its "miPrintRepDocCR" action asks for a sales price
        // before printing.
        auto window = openWindow(4717);
        QStringList texts;
        TestUi::whenModalShown([&texts](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmSelectCena"));
            auto *input = qobject_cast<QInputDialog *>(dialog);
            QVERIFY(input);
            QCOMPARE(input->textValue(), QStringLiteral("Продажная цена 1"));
            input->setTextValue(QStringLiteral("Продажная цена 2"));
            // The preview opens only after the price dialog is accepted, so its hook is registered
            // inside this callback, before input->accept().
            TestUi::whenModalShown([&texts](QWidget *modal) {
                auto *preview = qobject_cast<ReportPreview *>(modal);
                QVERIFY(preview);
                for (int page = 0; page < preview->rendered().pages.size(); ++page)
                    texts << preview->rendered().pageTexts(page);
                preview->accept();
            });
            input->accept();
        });
        window->printMenu()->findChild<QAction *>(QStringLiteral("miPrintRepDocCR"))->trigger();
        QTRY_VERIFY(!texts.isEmpty());
        // The editor keeps the chosen price number, which is 2 here.
        QCOMPARE(window->editor().salesPriceNumber(), 2);
        // The lines show the goods' second sales price.
        const Decimal price = Decimal::parse(m_session->scalar(QStringLiteral("SELECT CAST(PROD_CENA2 AS VARCHAR(20)) FROM TOVAR WHERE ID=1")).toString());
        const QString text = flat(texts.join(QLatin1Char(' ')));
        // A zero price would make the check below say nothing about which price was chosen.
        QVERIFY(!price.isZero());
        QVERIFY2(text.contains(flat(MoneyText(price, false))), qPrintable(text));
    }
};

// Q_OBJECT in a .cpp file needs the generated moc file included after the class.
QTEST_MAIN(TestDocumentPrint)
#include "tst_documentprint.moc"
