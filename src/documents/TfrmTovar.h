#pragma once

#include "LineEntry.h"

#include <QDialog>

class FieldBinding;
class QComboBox;
class GoodsChoiceList;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The dialog of one goods line of a document (and, as TfrmTovarComp, of one
// component line): goods by article, name or barcode, parameters, serial,
// unit, quantity, prices from stock and price kinds, storage places. It works
// on the editor's current row; LineEntry decides, the dialog shows.
class TfrmTovar : public QDialog
{
    Q_OBJECT

public:
    TfrmTovar(DocumentEditor &editor, DocumentEditor::LineTarget target, bool adding, QWidget *parent = nullptr);
    ~TfrmTovar() override;

    DocumentEditor::LineDialogResult run();
    LineEntry &entry() { return m_entry; }

    // The goods choice mode, 1 article, 2 name, 3 barcode, 4 additional barcode.
    void setChoiceMode(int mode);
    int choiceMode() const { return m_mode; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void fillGoodsBox();
    void goodsPicked(int index);
    bool resolveTypedGoods();
    void pickGoods();
    void pickPlace(bool destination);
    void showGoodsDetails();
    void showStock();
    void updateGoodsLabel();
    bool finish(bool addAnother);

    Session &m_session;
    LineEntry m_entry;
    int m_mode = 2;
    bool m_shown = false;
    bool m_resolving = false;
    DocumentEditor::LineDialogResult m_result = DocumentEditor::LineDialogResult::Cancel;
    QList<FieldBinding *> m_bindings;
    QLabel *m_goodsLabel = nullptr;
    QComboBox *m_goods = nullptr;
    GoodsChoiceList *m_goodsChoices = nullptr; // the goods box's model
    QByteArray m_pictureBytes;                   // the shown goods' picture
    QPushButton *m_pick = nullptr;
    QLabel *m_picture = nullptr;
    QWidget *m_params = nullptr;
    QList<QWidget *> m_paramRows;
    QWidget *m_serialPanel = nullptr;
    QLabel *m_nalich = nullptr;
    QWidget *m_orderPanel = nullptr;
    QLabel *m_zakazano = nullptr;
    QLabel *m_bron = nullptr;
    QLabel *m_svobodno = nullptr;
    QLabel *m_nacenka = nullptr;
    QWidget *m_placePanel = nullptr;
    QWidget *m_placeKorRow = nullptr;
    QLabel *m_place = nullptr;
    QLabel *m_placeKor = nullptr;
    QWidget *m_realizPanel = nullptr;
    QComboBox *m_priceKind = nullptr;
    QList<QWidget *> m_costWidgets;
    QList<QWidget *> m_nds2Widgets;
};

// The component line dialog of assemblies and dismantlings.
class TfrmTovarComp : public TfrmTovar
{
    Q_OBJECT

public:
    TfrmTovarComp(DocumentEditor &editor, bool adding, QWidget *parent = nullptr);
};
