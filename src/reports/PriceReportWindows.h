#pragma once

#include "PriceReportStatements.h"
#include "TfrmRpSimple.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class ReportWindows;
class TFrameDate;
class TFramePanItem;
class TFramePanNomenk;

// The manager's price list (13) and price tags (14) on the host's actions.
void RegisterPriceReports(ReportWindows &windows, Session &session);

// "Прайс-лист": up to three sale price columns, optionally the stock and the
// goods' pictures; shown as a report or written as a text file.
class TfrmRpPrice : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpPrice(Session &session, QWidget *parent = nullptr);

    // Opens the written text file with the program the desktop has for it;
    // false when it could not. Tests put their own in.
    using FileOpener = std::function<bool(const QString &path)>;
    void setFileOpener(FileOpener opener) { m_openFile = std::move(opener); }

    // "Вывод в TXT": asks how, writes the file, opens it and closes the
    // window; false when nothing was written (cancelled or failed, said).
    bool makeText();

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    PriceListInput input() const;
    void updateStockChoice();

    QRadioButton *m_all;
    QRadioButton *m_inStock;
    QCheckBox *m_showStock;
    TFrameDate *m_date;
    std::array<QCheckBox *, kPriceListColumns> m_columnChecks{};
    std::array<QComboBox *, kPriceListColumns> m_columnPrices{};
    QCheckBox *m_pictures;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad;
    FileOpener m_openFile;
};

// "Ценники": one sale price a tag, several tags a sheet, each with the
// goods' barcode. The seller's variant is modal, on the current warehouse at
// its sale kind's price: no warehouse panel, no price choice.
class TfrmRpCennik : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpCennik(Session &session, Variant variant = Variant::Child, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    PriceTagInput input() const;

    QRadioButton *m_all;
    QRadioButton *m_inStock;
    QComboBox *m_price = nullptr; // the manager's only
    TFrameDate *m_date;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad = nullptr; // the manager's only
};
