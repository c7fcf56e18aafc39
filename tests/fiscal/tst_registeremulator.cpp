/*
 * Exercises the register emulator and the receipt-name splitter through their public calls only.
 * Each test function gets a fresh temporary directory, so every emulator it builds shares one
 * on-disk state. A second emulator built on the same directory stands in for the next program run.
 * That second emulator is how the tests check what persists: open receipts, receipt numbers,
 * shifts and the failure switches. The journal's records are filtered by their "type" field and
 * compared field by field. The tape file is compared line by line against the set width.
 */
#include "fiscal/ElectronicJournal.h"
#include "fiscal/ReceiptText.h"
#include "fiscal/RegisterEmulator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The register emulator as a register: the sequences it accepts and refuses,
// what survives from one program run to the next, the journal it keeps and
// the tape it prints; and how goods names are cut into receipt lines.
class TestRegisterEmulator : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before each test function; the old directory and everything the emulators
    // wrote there go with it.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Builds a Decimal from ASCII text such as "20.00", so amounts in the tests are written
    // exactly as they are journalled.
    static Decimal dec(const char *text) { return Decimal::parse(QString::fromLatin1(text)); }
    static ReceiptLine line(const char *name, const char *price, const char *quantity, const char *sum)
    {
        // The name fills both of the first two ReceiptLine fields; price, quantity and sum are
        // parsed from their texts, and the sum is not checked against price times quantity here.
        return {QString::fromUtf8(name), QString::fromUtf8(name), dec(price), dec(quantity), dec(sum)};
    }
    // Width 36 is the default tape width that every expectation below is computed for, unless a
    // test passes another.
    std::unique_ptr<RegisterEmulator> connected(int width = 36)
    {
        auto reg = std::make_unique<RegisterEmulator>(m_dir->path(), width);
        const RegisterResult r = reg->connect();
        // A failed connect is only logged; the emulator is still returned, so the test's own later
        // checks report the failure.
        if (!r.ok())
            qWarning("connect: %s", qPrintable(r.text()));
        return reg;
    }
    static QList<QJsonObject> recordsOfType(const ElectronicJournal &journal, const char *type)
    {
        QList<QJsonObject> result;
        // Keeps journal order, so first() and last() are the oldest and newest matching records.
        for (const QJsonObject &record : journal.records())
            if (record.value(QLatin1String("type")).toString() == QLatin1String(type))
                result << record;
        return result;
    }

private slots:
    // QTest calls this before every test function, and wrongSequencesAreRefused also calls it
    // itself so that each case starts from an empty directory.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // ---------------------------------------------------------------- names

    void nameSplitting_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        // Piece starts are character offsets into the generated name; for example, starts {0, 36,
        // 72} with width 36 mean characters 0–35, 36–71 and 72 to the end.
        QTest::addColumn<QList<int>>("pieces"); // start of each piece; -1 an empty piece
        QTest::addColumn<int>("lastLength");
        // 100 characters need three pieces of 36, so the requested two lines grow to three, and
        // the last piece holds 100 − 72 = 28 characters.
        QTest::newRow("36: 100 chars, 2 lines") << 100 << 36 << 2 << QList<int>{0, 36, 72} << 28;
        // A name shorter than the count of lines is padded with empty pieces up to that count.
        QTest::newRow("36: 20 chars, 2 lines") << 20 << 36 << 2 << QList<int>{0, -1} << 0;
        QTest::newRow("36: 20 chars, 1 line") << 20 << 36 << 1 << QList<int>{0} << 20;
        QTest::newRow("36: exactly one width, 2 lines") << 36 << 36 << 2 << QList<int>{0, -1} << 0;
        // One character past the width forces a second piece even when one line was asked for.
        QTest::newRow("36: 37 chars, 1 line") << 37 << 36 << 1 << QList<int>{0, 36} << 1;
        QTest::newRow("36: 20 chars, 4 lines") << 20 << 36 << 4 << QList<int>{0, -1, -1, -1} << 0;
        // 300 characters would need nine pieces, but at most six are made; the sixth holds a full
        // 36 characters and the remaining 84 are dropped.
        QTest::newRow("36: over six widths") << 300 << 36 << 2 << QList<int>{0, 36, 72, 108, 144, 180} << 36;
        // The count is clamped to 1..6 before padding, so nine lines gives six pieces and zero
        // gives one.
        QTest::newRow("36: count above 6 taken as 6") << 10 << 36 << 9 << QList<int>{0, -1, -1, -1, -1, -1} << 0;
        QTest::newRow("36: count 0 taken as 1") << 10 << 36 << 0 << QList<int>{0} << 10;
        QTest::newRow("48: 100 chars, 2 lines") << 100 << 48 << 2 << QList<int>{0, 48, 96} << 4;
        QTest::newRow("48: 60 chars, 3 lines") << 60 << 48 << 3 << QList<int>{0, 48, -1} << 0;
        QTest::newRow("48: 40 chars, 1 line") << 40 << 48 << 1 << QList<int>{0} << 40;
        QTest::newRow("48: 200 chars, 2 lines") << 200 << 48 << 2 << QList<int>{0, 48, 96, 144, 192} << 8;
        // An empty name still yields the requested count of pieces, all of them empty.
        QTest::newRow("48: empty name, 2 lines") << 0 << 48 << 2 << QList<int>{-1, -1} << 0;
    }
    void nameSplitting()
    {
        QFETCH(int, length);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(QList<int>, pieces);
        QFETCH(int, lastLength);
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(u'А' + i % 32);
        const QStringList split = SplitReceiptName(text, width, lines);
        QCOMPARE(split.size(), pieces.size());
        for (int i = 0; i < pieces.size(); ++i) {
            if (pieces.at(i) < 0)
                QCOMPARE(split.at(i), QString());
            else if (i + 1 < pieces.size())
                QCOMPARE(split.at(i), text.mid(pieces.at(i), width));
        }
        // Also covers rows whose last piece is padding, where lastLength is 0.
        QCOMPARE(split.last().size(), lastLength);
        if (pieces.last() >= 0)
            QCOMPARE(split.last(), text.mid(pieces.last(), lastLength));
    }

    // ---------------------------------------------------------------- sequences

    void wrongSequencesAreRefused()
    {
        using Step = std::function<RegisterResult(RegisterEmulator &)>;
        // The steps build each case's state and then make the single call that must be refused;
        // the reference text has no effect on refusal.
        const Step open = [](RegisterEmulator &r) { return r.openReceipt(ReceiptKind::Sale, QStringLiteral("x")); };
        const Step openReturn = [](RegisterEmulator &r) { return r.openReceipt(ReceiptKind::SaleReturn, QStringLiteral("x")); };
        const Step sell = [](RegisterEmulator &r) { return r.registerSale(line("Хлеб", "10.00", "2", "20.00")); };
        const Step payAll = [](RegisterEmulator &r) { return r.pay(PaymentMethod::Cash, dec("20.00")); };
        const Step close = [](RegisterEmulator &r) { return r.closeReceipt(); };
        struct Case
        {
            const char *name;
            QList<Step> before;
            Step step;
            int code;
        };
        // Each case gives the steps that must succeed first, the call under test and the refusal
        // code it must return.
        const QList<Case> cases = {
            {"line before opening", {}, sell, RegisterEmulator::ReceiptNotOpen},
            {"return line before opening", {},
             [](RegisterEmulator &r) { return r.registerReturn(line("Хлеб", "1.00", "1", "1.00")); },
             RegisterEmulator::ReceiptNotOpen},
            {"text before opening", {}, [](RegisterEmulator &r) { return r.printText(QStringLiteral("т")); },
             RegisterEmulator::ReceiptNotOpen},
            {"payment before opening", {}, payAll, RegisterEmulator::ReceiptNotOpen},
            {"close before opening", {}, close, RegisterEmulator::ReceiptNotOpen},
            {"cancel with nothing open", {}, [](RegisterEmulator &r) { return r.cancelReceipt(); },
             RegisterEmulator::ReceiptNotOpen},
            {"opening twice", {open}, open, RegisterEmulator::ReceiptOpen},
            {"return line in a sale", {open},
             [](RegisterEmulator &r) { return r.registerReturn(line("Хлеб", "1.00", "1", "1.00")); },
             RegisterEmulator::WrongOperation},
            {"sale line in a return", {openReturn}, sell, RegisterEmulator::WrongOperation},
            {"line after payment", {open, sell, payAll}, sell, RegisterEmulator::WrongOperation},
            {"zero quantity", {open}, [](RegisterEmulator &r) { return r.registerSale(line("Хлеб", "1.00", "0", "0.00")); },
             RegisterEmulator::BadLine},
            {"negative price", {open},
             [](RegisterEmulator &r) { return r.registerSale(line("Хлеб", "-1.00", "1", "-1.00")); }, RegisterEmulator::BadLine},
            {"payment less than the total", {open, sell, [](RegisterEmulator &r) { return r.pay(PaymentMethod::Cash, dec("19.99")); }},
             close, RegisterEmulator::PaymentShort},
            {"card paying more than the total", {open, sell},
             [](RegisterEmulator &r) { return r.pay(PaymentMethod::Card, dec("20.01")); }, RegisterEmulator::BadPayment},
            {"payment of an empty receipt", {open}, payAll, RegisterEmulator::EmptyReceipt},
            {"closing an empty receipt", {open}, close, RegisterEmulator::EmptyReceipt},
            {"report without clearing with a receipt open", {open}, [](RegisterEmulator &r) { return r.printXReport(); },
             RegisterEmulator::ReceiptOpen},
            {"report with clearing with a receipt open", {open, sell}, [](RegisterEmulator &r) { return r.printZReport(); },
             RegisterEmulator::ReceiptOpen},
            {"report with clearing of a closed shift", {}, [](RegisterEmulator &r) { return r.printZReport(); },
             RegisterEmulator::ShiftClosed},
        };
        for (const Case &c : cases) {
            // Each case needs its own directory; otherwise state left by the previous case would
            // be read back through the shared path.
            init();
            auto reg = connected();
            for (const Step &step : c.before)
                QVERIFY2(step(*reg).ok(), c.name);
            const qsizetype journalled = reg->journal().records().size();
            // Taken before the call, so the comparison below shows the call altered neither the
            // open flag nor the last number.
            const RegisterStatus before = reg->state();
            const RegisterResult result = c.step(*reg);
            QVERIFY2(result.code == c.code, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), result.text())));
            // The description carried in a result equals describe() of its code, so the two cannot
            // drift apart.
            QCOMPARE(result.description, RegisterEmulator::describe(c.code));
            // A refused call changes nothing, here or in the next run.
            QCOMPARE(reg->journal().records().size(), journalled);
            // An emulator built on the same directory and never connected still reports the saved
            // state, which is what the next run would see.
            const RegisterStatus after = RegisterEmulator(m_dir->path(), 36).state();
            QCOMPARE(after.receiptOpen, before.receiptOpen);
            QCOMPARE(after.lastReceiptNumber, before.lastReceiptNumber);
        }
    }

    void failureSwitches()
    {
        // Connected first, so the directory already holds state when the unconnected emulator is
        // created beside it.
        auto reg = connected();
        // Nothing works before connecting.
        RegisterEmulator cold(m_dir->path(), 36);
        QCOMPARE(cold.openReceipt(ReceiptKind::Sale, QString()).code, int(RegisterEmulator::NotConnected));
        QCOMPARE(cold.beep().code, int(RegisterEmulator::NotConnected));

        QVERIFY(reg->setPaperOut(true));
        QCOMPARE(reg->openReceipt(ReceiptKind::Sale, QString()).code, int(RegisterEmulator::PaperOut));
        // text() puts the numeric code in parentheses before the description.
        QCOMPARE(reg->printXReport().text(), QStringLiteral("(2) Нет бумаги"));
        // The switch stays for the next run, until turned off.
        RegisterEmulator next(m_dir->path(), 36);
        // The switch is readable before connect and does not stop connect from succeeding; only
        // the register operations refuse.
        QVERIFY(next.paperOut());
        QVERIFY(next.connect().ok());
        QCOMPARE(next.openReceipt(ReceiptKind::Sale, QString()).code, int(RegisterEmulator::PaperOut));
        QVERIFY(next.setPaperOut(false));
        QVERIFY(next.openReceipt(ReceiptKind::Sale, QString()).ok());

        // Going offline makes this same instance refuse the next call as not connected, and it
        // persists: a later run cannot connect at all.
        QVERIFY(next.setOffline(true));
        QCOMPARE(next.registerSale(line("Хлеб", "1.00", "1", "1.00")).code, int(RegisterEmulator::NotConnected));
        RegisterEmulator offline(m_dir->path(), 36);
        QCOMPARE(offline.connect().text(), QStringLiteral("(1) Нет связи с фискальным регистратором"));
    }

    // ---------------------------------------------------------------- receipts and journal

    void closedReceiptIsJournalled()
    {
        auto reg = connected(36);
        QVERIFY(reg->openReceipt(ReceiptKind::Sale, QStringLiteral("DOCS.ID=4@base")).ok());
        QVERIFY(reg->printText(QStringLiteral("Бумага офисная А4 500 листов, плотность 80 г/м2")).ok());
        // 429.00 × 5 = 2145.00 and 0.35 × 3 = 1.05, so the receipt total is 2146.05.
        QVERIFY(reg->registerSale(line("класс C", "429.00", "5", "2145.00")).ok());
        QVERIFY(reg->registerSale(line("Скрепки", "0.35", "3", "1.05")).ok());
        QVERIFY(reg->pay(PaymentMethod::Card, dec("1000.00")).ok());
        // Card 1000.00 plus cash 1200.00 is 2200.00, which is 53.95 over the total; that surplus
        // is taken as change.
        QVERIFY(reg->pay(PaymentMethod::Cash, dec("1200.00")).ok());
        int number = 0;
        QVERIFY(reg->closeReceipt(&number).ok());
        // First receipt in a fresh directory is number 1, and it opened shift 1 without any
        // explicit shift call.
        QCOMPARE(number, 1);

        const QList<QJsonObject> receipts = recordsOfType(reg->journal(), "receipt");
        QCOMPARE(receipts.size(), 1);
        const QJsonObject r = receipts.first();
        QCOMPARE(r.value(QLatin1String("number")).toInt(), 1);
        QCOMPARE(r.value(QLatin1String("shift")).toInt(), 1);
        QCOMPARE(r.value(QLatin1String("reference")).toString(), QStringLiteral("DOCS.ID=4@base"));
        QCOMPARE(r.value(QLatin1String("total")).toString(), QStringLiteral("2146.05"));
        QCOMPARE(r.value(QLatin1String("change")).toString(), QStringLiteral("53.95"));
        const QJsonArray lines = r.value(QLatin1String("lines")).toArray();
        QCOMPARE(lines.size(), 2);
        // Lines keep the order they were registered in.
        QCOMPARE(lines.at(1).toObject().value(QLatin1String("name")).toString(), QStringLiteral("Скрепки"));
        QCOMPARE(lines.at(1).toObject().value(QLatin1String("sum")).toString(), QStringLiteral("1.05"));
        const QJsonArray payments = r.value(QLatin1String("payments")).toArray();
        QCOMPARE(payments.size(), 2);
        // Payments likewise keep their order; the first one, by card, is journalled with method
        // value 3.
        QCOMPARE(payments.at(0).toObject().value(QLatin1String("method")).toInt(), 3);

        // The tape copy: nothing past the width, the text line cut at it, the totals.
        QFile tape(reg->journal().tapePath());
        QVERIFY(tape.open(QIODevice::ReadOnly));
        const QStringList printed = QString::fromUtf8(tape.readAll()).split(QLatin1Char('\n'));
        for (const QString &l : printed)
            QVERIFY2(l.size() <= 36, qPrintable(l));
        // The descriptive text is cut at exactly 36 characters, mid-word, and the rest goes on the
        // next tape line with no padding.
        QVERIFY(printed.contains(QStringLiteral("Бумага офисная А4 500 листов, плотно")));
        QVERIFY(printed.contains(QStringLiteral("сть 80 г/м2")));
        // Totals are right-aligned: "ИТОГ" (4) plus 24 spaces plus "=2146.05" (8) fills exactly 36
        // characters.
        QVERIFY(printed.contains(QStringLiteral("ИТОГ") + QString(36 - 4 - 8, QLatin1Char(' ')) + QStringLiteral("=2146.05")));
        QVERIFY(printed.contains(QStringLiteral("СДАЧА") + QString(36 - 5 - 6, QLatin1Char(' ')) + QStringLiteral("=53.95")));
        // A line bought in a quantity above one gets a detail line: "  3 x 0.35" (10), 21 spaces,
        // "=1.05" (5), again 36 characters.
        QVERIFY(printed.contains(QStringLiteral("  3 x 0.35") + QString(36 - 10 - 5, QLatin1Char(' ')) + QStringLiteral("=1.05")));

        // The next receipt takes the next number, also in another run.
        RegisterEmulator next(m_dir->path(), 36);
        QVERIFY(next.connect().ok());
        QVERIFY(next.openReceipt(ReceiptKind::SaleReturn, QString()).ok());
        QVERIFY(next.registerReturn(line("Скрепки", "0.35", "1", "0.35")).ok());
        QVERIFY(next.pay(PaymentMethod::Cash, dec("0.35")).ok());
        QVERIFY(next.closeReceipt(&number).ok());
        // Numbering continues from the saved last number across runs and also across receipt
        // kinds.
        QCOMPARE(number, 2);
        QCOMPARE(recordsOfType(next.journal(), "receipt").last().value(QLatin1String("kind")).toString(), QStringLiteral("return"));
    }

    void receiptLeftOpenSurvivesAndIsCancelled()
    {
        {
            // The emulator is destroyed at the end of this block with its receipt still open.
            auto reg = connected();
            QVERIFY(reg->openReceipt(ReceiptKind::Sale, QStringLiteral("DOCS.ID=7@base")).ok());
            QVERIFY(reg->registerSale(line("Хлеб", "10.00", "1", "10.00")).ok());
            // The program stops here: no close, no cancel.
        }
        RegisterEmulator next(m_dir->path(), 36);
        QVERIFY(next.connect().ok());
        RegisterStatus status;
        QVERIFY(next.readStatus(status).ok());
        QVERIFY(status.receiptOpen);
        // The restored open receipt blocks a new one, just as it would within the same run.
        QCOMPARE(next.openReceipt(ReceiptKind::Sale, QString()).code, int(RegisterEmulator::ReceiptOpen));
        QVERIFY(next.cancelReceipt().ok());
        const QList<QJsonObject> cancelled = recordsOfType(next.journal(), "cancelled");
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first().value(QLatin1String("reference")).toString(), QStringLiteral("DOCS.ID=7@base"));
        // A cancel journals the abandoned receipt's reference and lines under its own record type
        // instead of a receipt record.
        QCOMPARE(cancelled.first().value(QLatin1String("items")).toArray().size(), 1);
        QVERIFY(recordsOfType(next.journal(), "receipt").isEmpty());
        QVERIFY(!next.state().receiptOpen);
        // A cancelled receipt does not use up a number; the last number stays 0.
        QCOMPARE(next.state().lastReceiptNumber, 0);
    }

    void xThenZReport()
    {
        auto reg = connected();
        // Each call makes one complete single-line receipt, paid exactly in cash, so no change
        // enters the report sums.
        const auto sale = [&](const char *sum, ReceiptKind kind) {
            QVERIFY(reg->openReceipt(kind, QString()).ok());
            const ReceiptLine l = line("Товар", sum, "1", sum);
            QVERIFY((kind == ReceiptKind::Sale ? reg->registerSale(l) : reg->registerReturn(l)).ok());
            QVERIFY(reg->pay(PaymentMethod::Cash, dec(sum)).ok());
            QVERIFY(reg->closeReceipt().ok());
        };
        sale("100.00", ReceiptKind::Sale);
        sale("50.50", ReceiptKind::Sale);
        sale("20.00", ReceiptKind::SaleReturn);
        QVERIFY(reg->printXReport().ok());
        QVERIFY(reg->state().shiftOpen); // without clearing the shift goes on
        QVERIFY(reg->printZReport().ok());
        QVERIFY(!reg->state().shiftOpen);

        // Both reports count the same three receipts, so only their effect on the shift differs.
        const QJsonObject x = recordsOfType(reg->journal(), "x-report").first();
        const QJsonObject z = recordsOfType(reg->journal(), "z-report").first();
        for (const QJsonObject &report : {x, z}) {
            QCOMPARE(report.value(QLatin1String("shift")).toInt(), 1);
            QCOMPARE(report.value(QLatin1String("receipts")).toInt(), 3);
            // Sales sum to 100.00 + 50.50 = 150.50; the 20.00 return is reported separately, not
            // subtracted.
            QCOMPARE(report.value(QLatin1String("sales")).toString(), QStringLiteral("150.50"));
            QCOMPARE(report.value(QLatin1String("returns")).toString(), QStringLiteral("20.00"));
        }
        // A closed shift clears again only after a new one; the next receipt opens shift 2.
        QCOMPARE(reg->printZReport().code, int(RegisterEmulator::ShiftClosed));
        // Opening a receipt after a Z report opens a new shift, with its number one higher.
        sale("1.00", ReceiptKind::Sale);
        QCOMPARE(reg->state().shiftNumber, 2);
        QVERIFY(reg->printXReport().ok());
        const QJsonObject x2 = recordsOfType(reg->journal(), "x-report").last();
        // Report sums are per shift: shift 2 shows only its own receipt.
        QCOMPARE(x2.value(QLatin1String("receipts")).toInt(), 1);
        QCOMPARE(x2.value(QLatin1String("sales")).toString(), QStringLiteral("1.00"));
        // Receipt numbers do not restart with the shift; three in shift 1 make this one number 4.
        QCOMPARE(reg->state().lastReceiptNumber, 4);
    }

    void damagedJournalLineIsSkipped()
    {
        auto reg = connected();
        // One whole record is written first, so the damaged line follows a valid one.
        QVERIFY(reg->printXReport().ok());
        QFile file(reg->journal().journalPath());
        QVERIFY(file.open(QIODevice::Append));
        // No newline is written, so the partial record is left at the end of the file.
        file.write("{\"type\":\"receipt\",\"num"); // a write cut short
        file.close();
        // The partial line is skipped without discarding the whole record before it.
        QCOMPARE(reg->journal().records().size(), 1);
        // The next record is whole again.
        QVERIFY(reg->printXReport().ok());
        QCOMPARE(reg->journal().records().size(), 2);
    }
};

// Creates the application object and runs every private slot of the class as a test, calling
// init() before each.
QTEST_MAIN(TestRegisterEmulator)
#include "tst_registeremulator.moc"
