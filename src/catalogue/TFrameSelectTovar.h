#pragma once

#include <QWidget>

class Session;
class DataSet;
class QComboBox;
class QLineEdit;

// "Товар": one goods item pointed at by its article, name or barcode, and a
// serial number. Typing in one box the text of one of its items (in any case)
// selects that goods in the other two boxes; any other text leaves them
// without a selection. The frame's goods is the goods of the name box.
class TFrameSelectTovar : public QWidget
{
    Q_OBJECT
public:
    // goods: the goods lookup (ID, ARTIKUL, NAME, EAN13); the shared one when not given.
    explicit TFrameSelectTovar(Session &session, QWidget *parent = nullptr, DataSet *goods = nullptr);

    // Fills the boxes from the lookup.
    void fill();

    // -1 while no goods is chosen; then every text below is empty.
    int tovarId() const;
    QString tovarName() const;
    QString tovarArtikul() const;
    QString tovarEan13() const;
    QString serialNumber() const;

    enum Box { Artikul, Name, Ean13, BoxCount };
    QComboBox *box(Box which) const { return m_boxes[which]; }

signals:
    void goodsChanged();

private:
    void typed(Box which, const QString &text);
    void selectInOthers(Box typedBox, int goodsId);
    QString lookupText(const char *field) const;

    Session &m_session;
    DataSet *m_lookup;
    QComboBox *m_boxes[BoxCount];
    int m_chosen[BoxCount] = {-1, -1, -1}; // the goods each box's text names
    QLineEdit *m_serial;
    bool m_syncing = false;
};
