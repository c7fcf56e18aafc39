#pragma once

#include "WidgetFinder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace TestUi {

// Chooses the warehouse whose ID is given in the warehouse dialog and says Ok.
inline void chooseWarehouse(QWidget *warehouses, int warehouseId)
{
    QCOMPARE(warehouses->objectName(), QStringLiteral("frmChooseSklad"));
    auto *list = warehouses->findChild<QListWidget *>(QStringLiteral("lbSklad"));
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == warehouseId)
            list->setCurrentRow(i);
    QTest::mouseClick(warehouses->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
}


// Answers the next login dialog with user and password, then the warehouse
// dialog that follows with the warehouse whose ID is given.
inline void answerLogin(const QString &user, const QString &password, int warehouseId)
{
    whenModalShown([=](QWidget *login) {
        QCOMPARE(login->objectName(), QStringLiteral("frmConnectDB"));
        login->findChild<QComboBox *>(QStringLiteral("cbUserName"))->setEditText(user);
        auto *edit = login->findChild<QLineEdit *>(QStringLiteral("edPassword"));
        edit->clear();
        QTest::keyClicks(edit, password);
        whenModalShown([=](QWidget *warehouses) { chooseWarehouse(warehouses, warehouseId); });
        QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
}

} // namespace TestUi
