#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

// The goods box's choices as one list model: the box and its completer read
// it in place, so offering tens of thousands of goods costs one list, not a
// widget item per goods. Each choice carries its text and its data
// (Qt::UserRole: goods id, then the barcode's parameters).
class GoodsChoiceList : public QAbstractListModel
{
public:
    struct Choice
    {
        QString text;
        QVariantList data;
    };

    using QAbstractListModel::QAbstractListModel;

    void setChoices(QList<Choice> choices);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Choice> m_choices;
};
