/*
 * Shows, in an image dialog, the picture of the goods dataset's current row, titled with that
 * goods' name.
 */
#include "TfrmImage.h"

#include "GoodsPicture.h"

#include "platform/data/DataSet.h"

TfrmImage::TfrmImage(DataSet &goods, QWidget *parent)
    : TfrmImage2(parent)
    , m_goods(goods)
{
    setObjectName(QStringLiteral("frmImage"));
}

void TfrmImage::showEvent(QShowEvent *event)
{
    // The IMAGE and NAME fields are read on every show, so reopening the dialog after the dataset
    // moves shows the new current goods.
    setPicture(GoodsPicture::decode(m_goods.field(QStringLiteral("IMAGE"))->asBytes()));
    setWindowTitle(QStringLiteral("Изображение: ") + m_goods.field(QStringLiteral("NAME"))->asString());
    TfrmImage2::showEvent(event);
}
