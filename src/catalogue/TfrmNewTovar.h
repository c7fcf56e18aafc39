#pragma once

#include "common/TfrmNewItem.h"

#include <QList>

class GoodsRecord;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class Session;

// The goods card: one goods item (or service) with its prices, parameters,
// additional barcodes, assembly components, picture, description and stock.
// It edits the current record of the goods handed to it (the goods book's
// GoodsRecord), new or existing; saving stores the goods with its barcodes and
// components all or nothing, after the required values, the barcode check and
// the question about barcodes that other goods already have.
class TfrmNewTovar : public TfrmNewItem
{
    Q_OBJECT
public:
    // A new record is filled (GoodsRecord::appendNew) on show unless the
    // caller has appended one already.
    TfrmNewTovar(Session &session, GoodsRecord &record, bool isNew, QWidget *parent = nullptr);

    GoodsRecord &record() const { return m_record; }
    QTabWidget *pages() const { return m_pages; }

    // "Загрузить" once the file is chosen: a refused file is reported and the
    // picture stays as it was. True when loaded.
    bool loadPicture(const QString &path);
    void clearPicture();
    // The picture as shown (null for none).
    QImage shownPicture() const;

public slots:
    void done(int result) override;

protected:
    bool check() override;
    RecordSaveResult store() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *mainPage();
    QWidget *pricesPage();
    QWidget *paramsPage();
    QWidget *barcodesPage();
    QWidget *assemblyPage();
    QWidget *extraPage();
    QWidget *descriptionPage();
    QWidget *stockPage();
    QLineEdit *bindEdit(QWidget *page, const char *field);
    QTableView *grid(QWidget *page, const char *name, DataSet &rows, const QList<QPair<QString, QString>> &columns);

    void chooseGroup();
    void editBarcode(bool adding);
    void deleteBarcode();
    void editComponent(bool adding);
    void deleteComponent();
    void showTotals();
    void showParams();
    void useParams(bool on);
    void showAssemblyState();
    void showPicture();
    void choosePictureFile();
    void openPicture();
    void fillStock();

    Session &m_session;
    GoodsRecord &m_record;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_ean = nullptr;
    QLabel *m_priceLabel = nullptr;
    QLineEdit *m_price = nullptr;
    QCheckBox *m_useParams = nullptr;
    QGroupBox *m_paramsBox = nullptr;
    QList<QCheckBox *> m_params;
    QList<QLineEdit *> m_paramNames;
    QTableView *m_barcodeGrid = nullptr;
    QTableView *m_componentGrid = nullptr;
    QList<QPushButton *> m_componentButtons;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_kolvo = nullptr;
    QLineEdit *m_summa = nullptr;
    QLabel *m_picture = nullptr;
    QWidget *m_stockPage = nullptr;
    QLineEdit *m_stockSklad = nullptr;
    QTableView *m_stockGrid = nullptr;
};
