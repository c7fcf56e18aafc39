/*
 * Checks the HTML help under KALMIRA_RUNTIME_DIR against a fixed list of topic file names. Each
 * topic and index.htm must be a UTF-8 page with a Russian title and enough text, the contents page
 * must link every topic, and every relative link must lead to an existing file. Another test
 * collects the quoted topic names in the sources under KALMIRA_SOURCE_DIR so that list and sources
 * agree, and the last test opens a topic through ShowHelpTopic and reads it in the help window.
 * page and links are the shared helpers; page yields an empty string for a missing or non-UTF-8
 * file.
 */
#include "WidgetFinder.h"
#include "platform/ui/HelpTopic.h"

#include <QDialog>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <QTextBrowser>

// The help pages the windows open: one per topic name, readable in the help
// window, linked from the contents page, and no broken links between them.
class TestHelpTopics : public QObject
{
    Q_OBJECT

private:
    // Set in initTestCase to the help subfolder; every test reads its pages from here.
    QString m_folder;

    // Every topic a window of the programs opens. The books' topics are
    // "_books_" + the book's program name in lower case.
    static QStringList topics()
    {
        // The names are compared exactly, mixed case included, with the literals collected from
        // the sources; each name found there must be in this list.
        return {
            QStringLiteral("_main_window.htm"), QStringLiteral("_db_connect.htm"), QStringLiteral("_vyb_sklad.htm"),
            QStringLiteral("_vyb_rabper.htm"), QStringLiteral("_options_db.htm"), QStringLiteral("_options_fr.htm"),
            QStringLiteral("_options_numer.htm"), QStringLiteral("_options_oth.htm"),
            QStringLiteral("_options_other.htm"), QStringLiteral("_options_param.htm"),
            QStringLiteral("_options_sved.htm"), QStringLiteral("_docum_jmoves.htm"),
            QStringLiteral("_docum_nalich.htm"), QStringLiteral("_docum_pos_edit.htm"),
            QStringLiteral("_poisk_doc.htm"), QStringLiteral("_books_tovar.htm"), QStringLiteral("_books_edizm.htm"),
            QStringLiteral("_books_param.htm"), QStringLiteral("_books_slocat.htm"),
            QStringLiteral("_books_cagent.htm"), QStringLiteral("_books_sotrud.htm"),
            QStringLiteral("_books_obekt.htm"), QStringLiteral("_books_centrzat.htm"),
            QStringLiteral("_books_firm.htm"), QStringLiteral("_books_user.htm"),
            QStringLiteral("_books_export_import.htm"), QStringLiteral("_books_recalc.htm"),
            QStringLiteral("_rep_prihod.htm"), QStringLiteral("_rep_rashod.htm"), QStringLiteral("_rep_nalobekt.htm"),
            QStringLiteral("_rep_kartaobekt.htm"), QStringLiteral("_rep_KartaCentrzat.htm"),
            QStringLiteral("_rep_realiz.htm"), QStringLiteral("_rep_pribyl.htm"), QStringLiteral("_rep_realnal.htm"),
            QStringLiteral("_rep_perem.htm"), QStringLiteral("_rep_nalich.htm"), QStringLiteral("_rep_nalichsk.htm"),
            QStringLiteral("_rep_zakazano.htm"), QStringLiteral("_rep_price.htm"), QStringLiteral("_rep_cennik.htm"),
            QStringLiteral("_rep_zakaz.htm"), QStringLiteral("_rep_blankzak.htm"),
            QStringLiteral("_rep_kartatovar.htm"), QStringLiteral("_rep_obsal.htm"), QStringLiteral("_rep_kassa.htm"),
            QStringLiteral("_rep_zadolg.htm"), QStringLiteral("_rep_kartacagent.htm"),
            QStringLiteral("_rabper_uprav.htm"), QStringLiteral("_rabper_zakr.htm"), QStringLiteral("_db_backup.htm"),
            QStringLiteral("_db_restore.htm"), QStringLiteral("_db_clear.htm"), QStringLiteral("_db_protocol.htm"),
            QStringLiteral("_inventory.htm"),
        };
    }

    QString page(const QString &name) const
    {
        QFile file(QDir(m_folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The decoder keeps its error state, so hasError after decoding the whole file catches any
        // invalid byte and the page counts as empty.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(file.readAll());
        return utf8.hasError() ? QString() : text;
    }

    static QStringList links(const QString &html)
    {
        QStringList found;
        // Captures the href value up to a quote or '#': "page.htm#part" yields "page.htm".
        static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"#]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (const auto &match : href.globalMatch(html))
            found << match.captured(1);
        return found;
    }

private slots:
    void initTestCase()
    {
        const QByteArray runtime = qgetenv("KALMIRA_RUNTIME_DIR");
        QVERIFY(!runtime.isEmpty());
        m_folder = QString::fromUtf8(runtime) + QStringLiteral("/help");
        QVERIFY2(QFileInfo(m_folder).isDir(), qPrintable(m_folder));
    }

    void everyTopicIsAPage_data()
    {
        QTest::addColumn<QString>("topic");
        for (const QString &topic : topics())
            QTest::newRow(qPrintable(topic)) << topic;
        QTest::newRow("contents") << QStringLiteral("index.htm");
    }
    void everyTopicIsAPage()
    {
        QFETCH(QString, topic);
        const QString html = page(topic);
        QVERIFY2(!html.isEmpty(), "missing, empty or not UTF-8");
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">"), Qt::CaseInsensitive));
        static const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
        const QRegularExpressionMatch match = title.match(html);
        QVERIFY(match.hasMatch());
        // The title must contain at least three Cyrillic letters in a row.
        QVERIFY(match.captured(1).contains(QRegularExpression(QStringLiteral("[А-Яа-я]{3}"))));
        QVERIFY(html.contains(QStringLiteral("</html>"), Qt::CaseInsensitive));
        // Something to read, not a stub: a few sentences of Russian text.
        QString text = html;
        // Removes tags, then simplified collapses whitespace; at least 400 characters of text must
        // remain.
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        QVERIFY2(text.simplified().size() >= 400, qPrintable(QString::number(text.simplified().size())));
        QVERIFY(!html.contains(QStringLiteral(".chm"), Qt::CaseInsensitive));
    }

    void linksLeadToExistingPages()
    {
        QDirIterator it(m_folder, {QStringLiteral("*.htm")}, QDir::Files);
        int pages = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++pages;
            for (const QString &link : links(page(it.fileName()))) {
                // Web and mail links are skipped; every other link is resolved against the help
                // folder.
                if (link.startsWith(QStringLiteral("http")) || link.startsWith(QStringLiteral("mailto:")))
                    continue;
                QVERIFY2(QFileInfo::exists(QDir(m_folder).filePath(link)),
                         qPrintable(it.fileName() + QStringLiteral(" -> ") + link));
            }
        }
        // The folder must hold more pages than there are topics; index.htm alone is one more.
        QVERIFY(pages > topics().size());
    }

    void contentsLinksEveryTopic()
    {
        const QStringList linked = links(page(QStringLiteral("index.htm")));
        for (const QString &topic : topics())
            QVERIFY2(linked.contains(topic), qPrintable(topic));
        // and every page links back to the contents
        for (const QString &topic : topics())
            QVERIFY2(links(page(topic)).contains(QStringLiteral("index.htm")), qPrintable(topic));
    }

    void topicsNamedInTheSourcesExist()
    {
        const QByteArray source = qgetenv("KALMIRA_SOURCE_DIR");
        QVERIFY(!source.isEmpty());
        // Matches quoted literals that start with an underscore, have only letters and underscores
        // and end in ".htm"; a name with digits would not be collected.
        static const QRegularExpression literal(QStringLiteral("\"(_[A-Za-z_]+\\.htm)\""));
        QDirIterator it(QString::fromUtf8(source) + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        QStringList named;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const auto &match : literal.globalMatch(QString::fromUtf8(file.readAll())))
                named << match.captured(1);
        }
        // Proves the scan found at least one known name, so an empty result cannot pass the loop
        // below.
        QVERIFY(named.contains(QStringLiteral("_vyb_sklad.htm")));
        for (const QString &topic : std::as_const(named))
            QVERIFY2(topics().contains(topic), qPrintable(topic));
    }

    void helpWindowShowsTheTopic()
    {
        // The help folder is set for ShowHelpTopic and cleared again at the end of the test.
        setHelpFolder(m_folder);
        ShowHelpTopic(QStringLiteral("_db_connect.htm"));
        QDialog *window = nullptr;
        // The help window is found among the top-level widgets by its object name frmHelp.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("frmHelp"))
                window = qobject_cast<QDialog *>(widget);
        QVERIFY(window && window->isVisible());
        auto *browser = FIND_CHILD(QTextBrowser, window, "tbHelp");
        QVERIFY(browser);
        QVERIFY(browser->documentTitle().contains(QStringLiteral("Подключение")));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Пароль")));
        window->close();
        setHelpFolder(QString());
    }
};

QTEST_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
