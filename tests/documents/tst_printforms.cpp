/*
 * Checks DocumentPrintMenu::decide, which maps a document kind and a seller flag to an ordered
 * list of print forms and a direct flag. The data table gives the template names in menu order for
 * each case. formsByKind also requires captions to be empty exactly when the menu is direct, and
 * choosesSalesPrice to be set only on RepDocCR. captionsAsShown pins the caption text of a few
 * non-direct menus. No database or application object is needed.
 */
#include "documents/DocumentPrintForms.h"

#include <QtTest>

// The forms "Печать" offers for each kind of document, in menu order.
class TestPrintForms : public QObject
{
    Q_OBJECT

private:
    // Reduces a menu to its template names in order, so that a whole menu is checked with one
    // QStringList comparison.
    static QStringList templates(const DocumentPrintMenu &menu)
    {
        QStringList names;
        for (const PrintForm &form : menu.forms)
            names << form.templateName;
        return names;
    }

private slots:
    void formsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("seller");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QStringList>("forms");
        // Keeps each data row on one line; tag becomes the row's name.
        const auto row = [](const char *tag, int kind, bool seller, bool direct, const QStringList &forms) {
            QTest::newRow(tag) << kind << seller << direct << forms;
        };
        row("1 receipt", 1, false, false, {"RepDoc", "RepDocM4"});
        row("3 issue", 3, false, false, {"RepDoc", "RepDocM11", "RepDocNaklVP"});
        row("4 issue return", 4, false, false, {"RepDoc", "RepDocNaklVPVozvr"});
        row("5 transfer", 5, false, false, {"RepDoc", "RepDocCR", "RepDocM11"});
        row("8 write-off", 8, false, false, {"RepDoc", "RepDocMB8"});
        row("9 sale", 9, false, false,
            {"RepDoc_Realiz", "RepDocM15", "RepDocTorg12", "RepDocTTN", "RepDocCheque", "RepDocUPD"});
        // The seller flag changes only the first sale form, RepDoc_Realiz becoming
        // RepDoc_Realiz_CP.
        row("9 sale, seller", 9, true, false,
            {"RepDoc_Realiz_CP", "RepDocM15", "RepDocTorg12", "RepDocTTN", "RepDocCheque", "RepDocUPD"});
        row("10 sale return", 10, false, true, {"RepDoc_Realiz"});
        row("10 sale return, seller", 10, true, true, {"RepDoc_Realiz_CP"});
        row("11 cash in", 11, false, false, {"RepDocKassa", "RepDocKassaPKO"});
        row("12 cash out", 12, false, false, {"RepDocKassa", "RepDocKassaRKO"});
        row("13 power of attorney", 13, false, true, {"RepDocM2"});
        row("14 invoice", 14, false, true, {"RepDocSchet"});
        row("15 tax invoice", 15, false, false, {"RepDocSchetFakt", "RepDocUPD"});
        row("16 assembly", 16, false, true, {"RepDoc_Sborka"});
        row("17 disassembly", 17, false, true, {"RepDoc_Sborka"});
        row("20 cash opening", 20, false, true, {"RepDocKassa"});
        row("21 cash write-off", 21, false, true, {"RepDocKassa"});
        row("22 counterparty opening", 22, false, true, {"RepDocCagent"});
        row("23 settlement", 23, false, true, {"RepDocCagent"});
        row("27 sale order", 27, false, true, {"RepDoc_Realiz"});
        // Kind 31 keeps RepDoc_Realiz even with the seller flag, unlike kinds 9 and 10.
        row("31 assembled sale order", 31, true, true, {"RepDoc_Realiz"});
        // Every remaining kind gets a direct menu holding only the plain RepDoc form.
        for (int kind : {2, 6, 7, 18, 19, 24, 25, 26, 28, 29, 30})
            row(qPrintable(QStringLiteral("%1 simple").arg(kind)), kind, false, true, {"RepDoc"});
    }
    void formsByKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, seller);
        QFETCH(bool, direct);
        QFETCH(QStringList, forms);
        const DocumentPrintMenu menu = DocumentPrintMenu::decide(kind, seller);
        QCOMPARE(menu.direct, direct);
        QCOMPARE(templates(menu), forms);
        for (const PrintForm &form : menu.forms) {
            // A direct menu prints without choosing, so its forms carry no captions, while every
            // form of a non-direct menu must have one.
            QCOMPARE(form.caption.isEmpty(), direct);
            // Only the transfer's RepDocCR form asks for sales prices.
            QCOMPARE(form.choosesSalesPrice, form.templateName == QLatin1String("RepDocCR"));
        }
    }

    void captionsAsShown()
    {
        const DocumentPrintMenu sale = DocumentPrintMenu::decide(9, false);
        QStringList captions;
        for (const PrintForm &form : sale.forms)
            captions << form.caption;
        // The double space in the M-15 caption is part of the expected text.
        QCOMPARE(captions, (QStringList{"Упрощенная форма", "Накладная на отпуск  на сторону (форма М-15)",
                                        "Товарная накладная (форма ТОРГ-12)", "Товарно-транспортная накладная (форма 1-Т)",
                                        "Товарный чек", "Универсальный передаточный документ"}));
        // at(1) is the second entry: RepDocCR for kind 5 and RepDocKassaRKO for kind 12 in the
        // table above.
        QCOMPARE(DocumentPrintMenu::decide(5, false).forms.at(1).caption, QStringLiteral("Форма с ценами реализации"));
        QCOMPARE(DocumentPrintMenu::decide(12, false).forms.at(1).caption,
                 QStringLiteral("Расходный кассовый ордер (форма КО-2)"));
    }
};

QTEST_APPLESS_MAIN(TestPrintForms)
#include "tst_printforms.moc"
