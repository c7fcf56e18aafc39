/*
 * Lists a search result read-only in three columns (article, name, barcode) and lets the user
 * accept one row. The model ties the grid's selection to the dataset, so the picked row is left as
 * the dataset's current row for the caller to read after exec().
 */
#include "TfrmSelOneTovar.h"

#include "ChooseButtons.h"
#include "common/Language.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/RowGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

TfrmSelOneTovar::TfrmSelOneTovar(DataSet *found, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelOneTovar"));
    setWindowTitle(QStringLiteral("Найдено"));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    SetUpRowGrid(m_grid);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    auto *model = new DataSetModel(found, this);
    model->setColumns({{QStringLiteral("ARTIKUL"), QStringLiteral("Артикул"), true, 90},
                       {QStringLiteral("NAME"), QStringLiteral("Наименование"), true, 320},
                       {QStringLiteral("EAN13"), QStringLiteral("Штрих-код"), true, 0}});
    model->setReadOnly(true);
    model->bindSelection(m_grid);
    // Starts on the dataset's current row; a dataset with no current row (-1) opens with nothing
    // selected.
    if (found->currentRow() >= 0)
        m_grid->setCurrentIndex(model->index(found->currentRow(), 0));

    QHBoxLayout *buttons = NewChooseButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(600, 360);
    // A double click accepts like OK, with the double-clicked row as the selection.
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    TranslateForm(this);
}
