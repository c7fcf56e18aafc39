// What a cashier and a storekeeper wait for on a large database (made by
// make-large-db.sh): a barcode scanned into a sale until its line and the
// total show, and the line dialog opened on a goods in stock. The document
// window runs offscreen; the sale it fills is removed at the end. See README.md.

#include "BenchTiming.h"
#include "documents/DocumentFactory.h"
#include "documents/DocumentKinds.h"
#include "documents/TfrmDocument.h"
#include "documents/TfrmTovar.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/data/MemoryTuning.h"
#include "shell/Session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <cstdio>

namespace {

using BenchTiming::median;

// The administrator at work at the warehouse in the last period, with the
// lookups a login reads.
void startSession(Session &session, const QString &path, int sklad)
{
    ConnectionParams params;
    params.database = path;
    const QSqlDatabase db = FirebirdConnection::open(params, session.connectionName());
    QSqlQuery period(db);
    period.exec(QStringLiteral("SELECT FIRST 1 ID, DATE_1, DATE_2 FROM RPERIOD ORDER BY DATE_1 DESC"));
    if (!period.next())
        throw DatabaseError(QStringLiteral("В базе данных нет рабочих периодов."));
    TGLState &work = session.TGL;
    work.Connected = true;
    work.UserId = 1;
    work.UserLogin = QStringLiteral("Администратор");
    work.SkladId = sklad;
    work.RPeriodId = period.value(0).toInt();
    work.RPeriodDate1 = period.value(1).toDate();
    work.RPeriodDate2 = period.value(2).toDate();
    work.RPeriodOpen = true;
    session.TDOSTUP.DostupId = 2;
    for (int kind = 1; kind <= 31; ++kind)
        session.TDOSTUP.KindsAny << kind;
    session.TDOSTUP.KindsInsert = session.TDOSTUP.KindsEdit = session.TDOSTUP.KindsDelete = session.TDOSTUP.KindsAny;
    session.DM().openAll();
    session.DM().UpdateVariables();
    // The stock control runs in front of every line, as in a shop that keeps it on.
    session.UchetOptions.SPISCONTROL = true;
}

// Barcodes of goods that arrived at the warehouse in the last period.
QStringList barcodesInStock(const Session &session, int count)
{
    QSqlQuery query(session.database());
    query.prepare(QStringLiteral("SELECT FIRST %1 T.EAN13 FROM TOVAR T WHERE T.EAN13 > '' AND T.USLUGAF = 'F' AND EXISTS "
                                 "(SELECT 1 FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID WHERE M.ELEMENT_ID = T.ID "
                                 "AND D.KINDDOC_ID = 1 AND D.SKLAD_ID = ? AND D.RPERIOD_ID = ?) ORDER BY T.ID")
                      .arg(count));
    query.addBindValue(session.TGL.SkladId);
    query.addBindValue(session.TGL.RPeriodId);
    query.exec();
    QStringList codes;
    while (query.next())
        codes << query.value(0).toString().trimmed();
    return codes;
}

// Milliseconds from Enter in the barcode field until the window has shown
// the line and the total.
qint64 scan(QLineEdit *field, const QString &code)
{
    field->setText(code);
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::processEvents(); // the grid and the totals repaint
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KeepLargeBlocksOnHeap(); // as the programs start
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_entry LARGE.fdb [scans=40] [warehouse=1]\n");
        return 2;
    }
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    const int scans = args.size() > 2 ? std::max(2, args.at(2).toInt()) : 40;
    const int sklad = args.size() > 3 ? args.at(3).toInt() : 1;

    Session session;
    try {
        QElapsedTimer login;
        login.start();
        startSession(session, path, sklad);
        std::printf("database: %s\nwarehouse: %d\nperiod: %d\nlookups_ms: %lld\n", qPrintable(path), sklad,
                    session.TGL.RPeriodId, login.elapsed());
        const QStringList codes = barcodesInStock(session, scans);
        if (codes.size() < 2)
            throw DatabaseError(QStringLiteral("На складе нет товаров со штрих-кодами."));

        session.UchetOptions.USESHTRIH = true; // the barcode field shows in the sale
        const int saleId = CreateDocument(session, Realiz, CreateMode::Empty);
        TfrmDocument window(session, saleId, true, false);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        if (!window.load())
            return 1;
        window.show();
        auto *field = window.findChild<QLineEdit *>(QStringLiteral("edBarcode"));
        auto *count = window.findChild<QLabel *>(QStringLiteral("lblCount"));

        // Each code once (a new line), then the first half again (one more on its line).
        QVector<qint64> added, repeated;
        for (const QString &code : codes)
            added << scan(field, code);
        for (int i = 0; i < codes.size() / 2; ++i)
            repeated << scan(field, codes.at(i));
        // Goods sold out by the period's later documents are refused by the stock control, after the same reads.
        std::printf("codes: %lld\nlines_added: %d\n", qint64(codes.size()), count->text().toInt());
        // The first scan also reads the goods lookup's barcode index and the engine's pages.
        const qint64 first = added.takeFirst();
        const qint64 worst = std::max(*std::max_element(added.begin(), added.end()),
                                      *std::max_element(repeated.begin(), repeated.end()));
        std::printf("scans: %lld\nscan_first_ms: %lld\nscan_new_line_ms: %lld\nscan_repeat_ms: %lld\nscan_max_ms: %lld\n",
                    qint64(added.size() + repeated.size() + 1), first, median(added), median(repeated), worst);

        // The line dialog on the first line's goods, as "Редактировать товар"
        // opens it: one cold opening, then the median of warm ones.
        DocumentEditor &editor = window.editor();
        QVector<qint64> openings;
        for (int run = 0; run < 6; ++run) {
            editor.lines().moveTo(0);
            editor.lines().edit();
            QElapsedTimer timer;
            timer.start();
            {
                TfrmTovar dialog(editor, DocumentEditor::LineTarget::Line, false, &window);
                dialog.show();
                QCoreApplication::processEvents();
                openings << timer.elapsed();
            }
            editor.lines().cancel();
        }
        const qint64 cold = openings.takeFirst();
        std::printf("line_dialog_cold_ms: %lld\nline_dialog_ms: %lld\n", cold, median(openings));
        editor.discard();
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "bench_entry: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
