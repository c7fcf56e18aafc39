#pragma once

#include "common/RecordSave.h"
#include "platform/data/DataSet.h"

#include <QDate>
#include <QList>
#include <QStringList>

class Session;
struct TMyUchetOptions;

// The goods as the goods book edits them, without a window: the goods of a
// group (the book's record dataset), the additional barcodes and the assembly
// components of the current goods, its stock, and the rules of the goods card
// (filling a new goods, articles, barcodes and their check, the warning about
// a barcode other goods already have, storing all or nothing).
//
// The goods book owns one and hands it to the goods card; the card shows and
// edits the current record of goods.
class GoodsRecord
{
public:
    explicit GoodsRecord(Session &session);
    ~GoodsRecord();
    GoodsRecord(const GoodsRecord &) = delete;
    GoodsRecord &operator=(const GoodsRecord &) = delete;

    DataSet goods;      // TOVAR of a group (:PAR_GR, -1 for every group)
    DataSet barcodes;   // TBARCODE of the current goods (:TOVAR_ID)
    DataSet components; // SBORKA of the current goods (:SBORKA_ID)
    DataSet stock;      // stock of the current goods at a warehouse on a date

    Session &session() const { return m_session; }

    // The statements, ORDER BY and WHERE on lines of their own.
    static QString goodsSql();
    static QString barcodesSql();
    static QString componentsSql();
    static QString stockSql();
    static QStringList statements();

    // Opens the goods of a group (-1: of every group).
    void openGoods(int groupId);
    // Opens the barcodes and components of the current goods, and remembers its
    // stored main barcode; unsaved detail changes are dropped.
    void openDetails();
    // Drops every detail change not stored and closes the details and the stock.
    void closeDetails();
    // The stock of the current goods at a warehouse (-2: all) on a date.
    void openStock(const QDateTime &when, int skladId);

    // Appends a new goods to the group and fills it: ID, article, main
    // barcode, settings' defaults, then the group's defaults.
    void appendNew(int groupId);

    // The decimal ID left-padded with "0" to length characters, cut to the
    // first length characters when longer.
    static QString paddedId(int id, int length);
    // The article of a new goods by the settings' form (1 none, 2 group
    // letters and ID, 3 padded ID).
    static QString articleFor(int form, int length, int id, int groupLevel, const QString &groupName);
    // The main barcode of a new goods (TOVAR_EAN_AFVAR 1: the padded ID; with
    // the barcode check on, a barcode of EAN length ends in its check digit).
    static QString mainBarcodeFor(const TMyUchetOptions &settings, int id);
    // The EAN/UPC check digit of the digits that precede it; -1 for no digits.
    static int checkDigit(const QString &digits);
    // Why a barcode is refused under the settings' barcode check; empty when
    // accepted (an empty barcode is).
    static QString barcodeProblem(const QString &barcode, const TMyUchetOptions &settings);

    // The refusals of the main barcode and of each additional barcode.
    QStringList barcodeProblems() const;

    // A barcode of the current goods, new or changed, that other goods have.
    struct BarcodeClash
    {
        QString barcode;
        int goodsId = -1;
        QString goodsName;
    };
    QList<BarcodeClash> barcodeClashes() const;
    // The question put to the user before such a barcode is stored.
    static QString clashQuestion(const QList<BarcodeClash> &clashes);

    // The captions of the blank values the card requires.
    QStringList blankRequired() const;

    // Settles the record before storing: prices rounded to whole numbers with
    // the settings' CELYEROUND, the parameter flags packed into PARAM_USEPOS.
    void settle(const bool params[4]);
    // Stores the goods, its components and barcodes in one transaction. A
    // refusal stores nothing and keeps everything as entered.
    RecordSaveResult save();

    // Details of the current goods.
    void appendBarcode();
    void appendComponent();
    // The component with this goods other than the current row.
    bool hasOtherComponent(int tovarId) const;
    struct ComponentTotals
    {
        int count = 0;
        Decimal kolvo;
        Decimal summa;
    };
    ComponentTotals componentTotals() const;

    // The price fields of the card, captioned.
    static QStringList priceFields();

private:
    void defineGoods();
    void defineDetails();
    void openDetail(DataSet &detail, const QString &param, int id);
    void applyService();

    Session &m_session;
    QString m_storedEan13;
};
