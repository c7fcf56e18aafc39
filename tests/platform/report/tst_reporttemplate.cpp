// Template files: load and save round-trip unchanged; missing, damaged and
// foreign files are refused with a message naming them; saving never leaves
// a half-written file.

#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplateFile.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

class TestReportTemplate : public QObject
{
    Q_OBJECT

private:
    // A template that sets every attribute away from its default.
    static ReportTemplate everything()
    {
        // The page gets one band of each of the nine types, named by type plus "1", for example
        // "MasterData1" and "Summary1". The other tests look bands up by these names.
        ReportTemplate report;
        ReportPage page;
        page.name = QStringLiteral("Страница1");
        page.width = 297;
        page.height = 210;
        page.landscape = true;
        page.leftMargin = 12.5;
        page.topMargin = 7;
        page.rightMargin = 0;
        page.bottomMargin = 3.25;
        // The list order fixes band indices: MasterData is fifth, which is why its objects are
        // attached through bands[4] below.
        const QList<ReportBandType> types = {ReportBandType::ReportTitle, ReportBandType::PageHeader,
                                             ReportBandType::ColumnHeader, ReportBandType::GroupHeader,
                                             ReportBandType::MasterData, ReportBandType::GroupFooter,
                                             ReportBandType::Child, ReportBandType::Summary,
                                             ReportBandType::PageFooter};
        for (ReportBandType type : types) {
            ReportBand band;
            band.type = type;
            band.name = bandTypeName(type) + QStringLiteral("1");
            band.height = 7.5;
            // Only the Summary band is hidden; findByNameAdjustsTheTemplate later relies on making
            // it visible again.
            band.visible = type != ReportBandType::Summary;
            if (type == ReportBandType::MasterData) {
                band.dataSet = QStringLiteral("MasterDS");
                band.child = QStringLiteral("Child1");
                band.columnDataSet = QStringLiteral("MasterDSCol");
                band.columnX = 60;
                band.columnWidth = 22.5;
            }
            if (type == ReportBandType::GroupHeader) {
                band.condition = QStringLiteral("MasterDS.\"POSTAV_ID\"");
                band.keepTogether = true;
                band.startNewPage = true;
            }
            if (type == ReportBandType::GroupFooter)
                band.group = QStringLiteral("GroupHeader1");
            // Page headers are made to skip the first page, to test a flag that defaults the other
            // way.
            if (type == ReportBandType::PageHeader)
                band.printOnFirstPage = false;
            page.bands << band;
        }
        ReportObject text;
        text.name = QStringLiteral("Memo1");
        text.rect = QRectF(1.5, 2, 80.25, 6);
        // The text mixes expression brackets, a doubled "[[", guillemets, single and double quotes
        // and a newline, so both XML escaping and the bracket syntax must round-trip.
        text.text = QStringLiteral("Итого: [SUM(MasterDS.\"SUMMA\")] «кавычки» 'и' \"двойные\"\nвторая строка [[скобка]");
        text.format = QStringLiteral("MONEYTEXT");
        text.font = ReportFont{QStringLiteral("DejaVu Serif"), 11.5, true, true, true};
        text.color = QColor(QStringLiteral("#102030"));
        text.fill = QColor(QStringLiteral("#f0f0f0"));
        text.hAlign = ReportHAlign::Right;
        text.vAlign = ReportVAlign::Bottom;
        text.wordWrap = false;
        text.stretch = ReportStretch::Grow;
        // The frame sides mix true and false, so a serializer that writes one flag for all sides
        // would fail the equality check.
        text.frame = ReportFrame{true, false, true, true, 0.5, QColor(QStringLiteral("#ff0000"))};
        // Memo1 starts hidden; the findByName test turns it visible through a lower-case name.
        text.visible = false;
        ReportObject line;
        line.type = ReportObjectType::Line;
        line.name = QStringLiteral("Line1");
        line.rect = QRectF(0, 7, 190, 0);
        line.lineWidth = 0.8;
        ReportObject rect;
        rect.type = ReportObjectType::Rect;
        rect.name = QStringLiteral("Shape1");
        rect.rect = QRectF(0, 0, 10, 10);
        rect.stretch = ReportStretch::Band;
        ReportObject picture;
        picture.type = ReportObjectType::Picture;
        picture.name = QStringLiteral("Picture1");
        picture.rect = QRectF(100, 0, 25, 25);
        picture.text = QStringLiteral("MasterDS.\"TOVAR_IMAGE\"");
        picture.file = QStringLiteral("logo.png");
        picture.pictureScale = ReportPictureScale::Stretch;
        ReportObject barcode;
        barcode.type = ReportObjectType::Barcode;
        barcode.name = QStringLiteral("Barcode1");
        barcode.rect = QRectF(130, 0, 40, 20);
        barcode.text = QStringLiteral("[MasterDS.\"EAN13\"]");
        barcode.barcode = ReportBarcodeType::QrCode;
        barcode.showText = false;
        // Index 4 is the MasterData band, so every object kind lives in a band that also has its
        // data set and column attributes set.
        page.bands[4].objects = {text, line, rect, picture, barcode};
        // A second page taken from the blank template checks that multi-page templates keep page
        // order.
        report.pages << page << ReportTemplate::blank().pages.front();
        return report;
    }

    // If open fails, QVERIFY returns from this helper only. The calling test then goes on with
    // whatever file exists at the path.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void roundTripKeepsEverything()
    {
        const ReportTemplate original = everything();
        // Serialize, parse, compare and serialize again: equal bytes prove serialization is
        // deterministic, and equal templates prove parse drops nothing. The name passed to parse
        // is used only to label messages.
        const QByteArray first = ReportTemplateFile::serialize(original);
        const ReportTemplate loaded = ReportTemplateFile::parse(first, QStringLiteral("x.fr3"));
        QVERIFY(loaded == original);
        QCOMPARE(ReportTemplateFile::serialize(loaded), first);
        // A change anywhere shows in the comparison, so the check above can fail.
        ReportTemplate changed = loaded;
        changed.findObject(QStringLiteral("Barcode1"))->showText = true;
        QVERIFY(!(changed == original));
    }

    void roundTripThroughFiles()
    {
        // Save, load, and save again must give identical bytes. The directory listing afterwards
        // must hold only the template, so the save leaves no temporary or backup file next to it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RepTest.fr3"));
        ReportTemplateFile::save(everything(), path);
        const ReportTemplate loaded = ReportTemplateFile::load(path);
        QVERIFY(loaded == everything());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        ReportTemplateFile::save(loaded, path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        // Only the template is left in the folder: the new file replaced the old.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("RepTest.fr3")});
    }

    // The delivered templates and the test templates are written the way the
    // saver writes them, so opening and saving one in the designer changes nothing.
    void deliveredTemplatesAreCanonical_data()
    {
        // One data row is added for each .fr3 file in the source tree's report resources and in
        // the test data folder; each row is named after its file.
        QTest::addColumn<QString>("path");
        QDirIterator resources(ReportTestSupport::sourceDir() + QStringLiteral("/resources/Reports"), {QStringLiteral("*.fr3")});
        while (resources.hasNext()) {
            const QString path = resources.next();
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        }
        QDirIterator tests(ReportTestSupport::dataFile(QString()), {QStringLiteral("*.fr3")});
        while (tests.hasNext()) {
            const QString path = tests.next();
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        }
    }

    void deliveredTemplatesAreCanonical()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const ReportTemplate report = ReportTemplateFile::parse(bytes, path);
        // The comparison is made as QString so that a failure prints readable text instead of raw
        // bytes.
        QCOMPARE(QString::fromUtf8(ReportTemplateFile::serialize(report)), QString::fromUtf8(bytes));
    }

    void badFilesAreRefusedNamingThem_data()
    {
        // Each row pairs file content with a fragment the error message must contain.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not xml") << QByteArray("<KalmiraReport version=\"1\"><Page") << QStringLiteral("поврежден");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("пуст");
        QTest::newRow("foreign xml") << QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"6\"/>")
                                     << QStringLiteral("не является шаблоном");
        // The length is given explicitly because the bytes contain NULs, and the char-pointer
        // constructor would stop at the first one.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << QStringLiteral("поврежден");
        QTest::newRow("future version") << QByteArray("<KalmiraReport version=\"7\"/>") << QStringLiteral("неизвестной версии");
        QTest::newRow("no pages") << QByteArray("<KalmiraReport version=\"1\"/>") << QStringLiteral("нет ни одной страницы");
        QTest::newRow("bad number") << QByteArray("<KalmiraReport version=\"1\"><Page name=\"P\" width=\"abc\"/></KalmiraReport>")
                                    << QStringLiteral("«abc» атрибута «width»");
        QTest::newRow("bad band type") << QByteArray("<KalmiraReport version=\"1\"><Page name=\"P\"><Band type=\"Header\" name=\"B\"/></Page></KalmiraReport>")
                                       << QStringLiteral("«Header» атрибута «type»");
        // across must be a whole number above zero: 2.5 and 0 are both refused, and the message
        // quotes the value together with the attribute.
        QTest::newRow("rows across not whole") << QByteArray("<KalmiraReport version=\"1\"><Page name=\"P\"><Band type=\"MasterData\" name=\"B\" across=\"2.5\"/></Page></KalmiraReport>")
                                               << QStringLiteral("«2.5» атрибута «across»");
        QTest::newRow("no rows across") << QByteArray("<KalmiraReport version=\"1\"><Page name=\"P\"><Band type=\"MasterData\" name=\"B\" across=\"0\"/></Page></KalmiraReport>")
                                        << QStringLiteral("«0» атрибута «across»");
        QTest::newRow("unknown attribute") << QByteArray("<KalmiraReport version=\"1\"><Page name=\"P\" paper=\"A4\"/></KalmiraReport>")
                                           << QStringLiteral("неизвестный атрибут «paper»");
        QTest::newRow("unknown object") << QByteArray("<KalmiraReport version=\"1\"><Page name=\"P\"><Band type=\"MasterData\" name=\"B\"><Chart/></Band></Page></KalmiraReport>")
                                        << QStringLiteral("неожиданный элемент «Chart»");
    }

    void badFilesAreRefusedNamingThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RepBad.fr3"));
        writeFile(path, bytes);
        Report report;
        // The report is first given a full template and a file name, so the test can show a failed
        // load leaves both in place.
        report.setTemplate(everything(), QStringLiteral("before.fr3"));
        try {
            report.loadFromFile(path);
            // QFAIL is reached only when loadFromFile returns normally instead of throwing
            // ReportError.
            QFAIL("a bad template was accepted");
        } catch (const ReportError &e) {
            // Messages name the file with native separators, so the expected path is converted the
            // same way before searching.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
        // The report keeps what it had, and the bad file is left untouched.
        QVERIFY(report.reportTemplate() == everything());
        QCOMPARE(report.fileName(), QStringLiteral("before.fr3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reading the bytes back proves loading never rewrites or truncates a bad file.
        QCOMPARE(file.readAll(), bytes);
    }

    void missingFileIsNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RepNone.fr3"));
        try {
            ReportTemplateFile::load(path);
            QFAIL("a missing template was accepted");
        } catch (const ReportError &e) {
            // The whole message is fixed here, not just a fragment, so any wording change must
            // update this test.
            QCOMPARE(e.message(), QStringLiteral("Файл шаблона «%1» не найден.").arg(QDir::toNativeSeparators(path)));
        }
    }

    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RepKeep.fr3"));
        // The template is saved once, then two saves to other paths are made to fail. At the end,
        // the first file must still hold exactly its original bytes.
        ReportTemplateFile::save(everything(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // A folder where the template should be cannot be replaced by a file.
        const QString blocked = dir.filePath(QStringLiteral("Blocked.fr3"));
        // The folder is given a subfolder so it is not empty; a save targeting that path must
        // throw and leave the directory standing.
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportTemplateFile::save(ReportTemplate::blank(), blocked));
        QVERIFY(QFileInfo(blocked).isDir());
        // Saving into a folder that does not exist fails and names the file.
        const QString nowhere = dir.filePath(QStringLiteral("no/such/RepX.fr3"));
        try {
            ReportTemplateFile::save(ReportTemplate::blank(), nowhere);
            QFAIL("saving into a missing folder succeeded");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(nowhere)), qPrintable(e.message()));
        }
        // The file was closed after the first read, so it is reopened here before comparing
        // against the original bytes.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void findByNameAdjustsTheTemplate()
    {
        Report report;
        report.setTemplate(everything());
        // "memo1" in lower case still finds Memo1, so lookup by name ignores case here. Memo1
        // starts hidden in everything(), so the change is visible.
        QVERIFY(report.setObjectVisible(QStringLiteral("memo1"), true));
        QVERIFY(report.reportTemplate().findObject(QStringLiteral("Memo1"))->visible);
        QVERIFY(report.setGroupCondition(QStringLiteral("GroupHeader1"), QStringLiteral("0")));
        QCOMPARE(report.reportTemplate().findBand(QStringLiteral("GroupHeader1"))->condition, QStringLiteral("0"));
        // setGroupCondition returns false for MasterData1, a band that is not a group header, and
        // setObjectVisible returns false for a name that does not exist.
        QVERIFY(!report.setGroupCondition(QStringLiteral("MasterData1"), QStringLiteral("0")));
        QVERIFY(!report.setObjectVisible(QStringLiteral("Memo99"), false));
        QVERIFY(report.setBandVisible(QStringLiteral("Summary1"), true));
        QVERIFY(report.reportTemplate().findBand(QStringLiteral("Summary1"))->visible);
    }
};

// Unlike the spool test's QTEST_MAIN, this runs without a GUI application object.
QTEST_GUILESS_MAIN(TestReportTemplate)
#include "tst_reporttemplate.moc"
