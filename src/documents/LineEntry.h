#pragma once

#include "DocumentEditor.h"
#include "LineStock.h"

// The decisions of the line dialogs, on the editor's current line or
// component: the goods the box offers, the quantity and prices proposed from
// stock and price kinds, the checks before posting (with the write-off
// control), and the components an assembled item brings.
class LineEntry
{
public:
    LineEntry(DocumentEditor &editor, DocumentEditor::LineTarget target, bool adding);

    DocumentEditor &editor() { return m_editor; }
    DataSet &line() { return m_line; }
    bool isComponent() const { return m_target == DocumentEditor::LineTarget::Component; }
    bool isAdding() const { return m_adding; }
    int kind() const { return m_editor.kind(); }

    // Services are offered only in sale documents.
    bool offersGoods(const QVariant &uslugaFlag) const;

    void openStock();
    void closeStock()
    {
        m_stock.close();
        m_stockAtEnd.close();
    }
    LineStock &stock() { return m_stock; }
    // Stock of the line's goods, unit, parameters and serial (found = false when none).
    StockFigures currentStock() const;

    QVariant goods(const QString &column) const; // of the line's goods, from the goods lookup

    // The line's goods became goodsId: default unit, parameters (those of an
    // additional barcode, else none), then quantity and price.
    void setGoods(int goodsId, const int *barcodeParams = nullptr);
    // The line names no goods any more (its typed code or name found none).
    void clearGoods();
    void propose();

    // 0: write-off price plus the mark-up; 1..8: the goods' sales price n.
    int defaultPriceKind() const;
    void applyPriceKind(int priceKind);

    // The refusal to show before posting, or empty.
    QString check() const;
    // After the checks: logs, and for an assembled item added to an assembly
    // or dismantling, appends its components. addAnother: "Добавить".
    void accept(bool addAnother);

private:
    Decimal dec(const char *field) const;
    Decimal otherLinesQuantity() const;

    DocumentEditor &m_editor;
    Session &m_session;
    DocumentEditor::LineTarget m_target;
    bool m_adding;
    DataSet &m_line;
    LineStock m_stock;      // on the document's date: what the dialog shows
    LineStock m_stockAtEnd; // after every document of the period: what the control also asks
    LineStock::Key lineKey() const;
};

// Numbers in the refusals: no grouping, decimal comma, no trailing zeros.
QString GeneralNumber(const Decimal &value);
