// The designer: the editing model (objects, bands, undo, save) on its own,
// and the window driven as a user would: add a text object to a band, give it
// an expression from the data list, save, then render the saved file; undo;
// move, resize and band height with the mouse; closing with changes.

#include "ReportTestSupport.h"

#include "MessageRecorder.h"
#include "WidgetFinder.h"
#include "platform/reportui/DesignObjectItem.h"
#include "platform/report/Report.h"
#include "platform/reportui/ReportDesignModel.h"
#include "platform/reportui/ReportDesigner.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplateFile.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QSpinBox>
#include <QtTest>

namespace {

// Only a MasterData band gets a data set, "MasterDS", which is the name init() binds the goods
// rows under; other bands are left without one.
ReportBand band(ReportBandType type, const QString &name, double height = 10)
{
    ReportBand b;
    b.type = type;
    b.name = name;
    b.height = height;
    if (type == ReportBandType::MasterData)
        b.dataSet = QStringLiteral("MasterDS");
    return b;
}

// The bands are PageHeader1 at index 0, MasterData1 at index 1 with height 5, and PageFooter1 at
// index 2. The tests address the data band as band 1 of page 0, and they compare a fully undone
// model against a fresh call to this function.
ReportTemplate threeBands()
{
    ReportTemplate t = ReportTemplate::blank();
    t.pages[0].bands << band(ReportBandType::PageHeader, QStringLiteral("PageHeader1"))
                     << band(ReportBandType::MasterData, QStringLiteral("MasterData1"), 5)
                     << band(ReportBandType::PageFooter, QStringLiteral("PageFooter1"));
    return t;
}

// Band names of the first page in template order, so one QCOMPARE checks where a new band was
// placed.
QStringList bandNames(const ReportDesignModel &model)
{
    QStringList names;
    for (const ReportBand &b : model.reportTemplate().pages.first().bands)
        names << b.name;
    return names;
}

// Looks the action up by object name anywhere under the window and logs the name when it is not
// found.
QAction *action(QWidget *window, const char *name)
{
    QAction *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qWarning("action %s not found", name);
    return found;
}

// Searches only two levels: top-level items whose first column equals parent, then their direct
// children by first-column text. It returns the first match, or null when nothing matches.
QTreeWidgetItem *dataItem(QTreeWidget *tree, const QString &parent, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(0) != parent)
            continue;
        for (int c = 0; c < top->childCount(); ++c)
            if (top->child(c)->text(0) == text)
                return top->child(c);
    }
    return nullptr;
}

// Scans every item in the scene of "gvDesign" and skips those that are not DesignObjectItem. It
// returns the first object with that name, or null.
DesignObjectItem *sceneItem(ReportDesigner &designer, const QString &name)
{
    auto *view = designer.findChild<QGraphicsView *>(QStringLiteral("gvDesign"));
    for (QGraphicsItem *item : view->scene()->items())
        if (auto *object = dynamic_cast<DesignObjectItem *>(item); object && object->name() == name)
            return object;
    return nullptr;
}

// A press, a move with the button held and a release on the view.
void drag(QGraphicsView *view, const QPointF &fromScene, const QPointF &toScene)
{
    QWidget *viewport = view->viewport();
    // Scene points become viewport pixels here, so the distance travelled in scene units is
    // subject to pixel rounding; the callers allow a tolerance for this.
    const QPoint from = view->mapFromScene(fromScene);
    const QPoint to = view->mapFromScene(toScene);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // The move arrives in four equal steps: from (0,0) to (40,12) the events land at (10,3),
    // (20,6), (30,9) and (40,12).
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        // The event is built by hand so that its buttons mask holds LeftButton during the move
        // while the event's own button is NoButton, as in a held drag.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    // Lets work queued by the release run before the caller reads the model.
    QCoreApplication::processEvents();
}

} // namespace

class TestReportDesigner : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. It builds a fresh two-row goods data set, a Report on threeBands()
    // bound to it with the quoted NameOrg, and a new temporary directory. m_path points into a
    // "Reports" subfolder that this code does not create.
    void init()
    {
        m_data = std::make_unique<DataSet>();
        ReportTestSupport::fillGoods(*m_data, {{QStringLiteral("Г"), QStringLiteral("Гвоздь"), QStringLiteral("2"), QStringLiteral("10.50")},
                                               {QStringLiteral("Г"), QStringLiteral("Шуруп"), QStringLiteral("3"), QStringLiteral("7.25")}});
        m_report = std::make_unique<Report>();
        m_report->setTemplate(threeBands());
        m_report->setDataSet(QStringLiteral("MasterDS"), m_data.get());
        m_report->setQuotedVariable(QStringLiteral("NameOrg"), QStringLiteral("'ООО \"Ромашка\"'"));
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("Reports/RepTest.fr3"));
    }
    // The report is reset before the data set it holds a raw pointer to, and the directory goes
    // last.
    void cleanup()
    {
        m_report.reset();
        m_data.reset();
        m_dir.reset();
    }

    // ---- the model

    void modelAddsMovesAndUndoes()
    {
        ReportDesignModel model;
        model.setTemplate(threeBands());
        QVERIFY(!model.isModified());
        // Arguments are page 0, band 1 (MasterData1), the type and the rect in millimetres. Names
        // are the type plus a counter kept per type, so Text1 and Text2 are followed by Line1.
        const QString first = model.addObject(0, 1, ReportObjectType::Text, QRectF(2, 1, 30, 5));
        const QString second = model.addObject(0, 1, ReportObjectType::Text, QRectF(2, 1, 30, 5));
        QCOMPARE(first, QStringLiteral("Text1"));
        QCOMPARE(second, QStringLiteral("Text2"));
        QCOMPARE(model.addObject(0, 1, ReportObjectType::Line, QRectF(0, 2, 50, 0)), QStringLiteral("Line1"));
        QCOMPARE(model.object(QStringLiteral("Line1"))->rect.height(), 0.0); // lines may be flat
        // Band 7 does not exist, so nothing is added and the name is empty. The undo sequence
        // below shows this call put no step on the stack.
        QVERIFY(model.addObject(0, 7, ReportObjectType::Text, QRectF()).isEmpty()); // no such band
        QVERIFY(model.isModified());

        // The rect (-4, 3, 0.2, 6) is clamped: x -4 becomes 0 and width 0.2 is raised to MinSize,
        // while y 3 and height 6 stay.
        QVERIFY(model.setObjectRect(first, QRectF(-4, 3, 0.2, 6)));
        QCOMPARE(model.object(first)->rect, QRectF(0, 3, ReportDesignModel::MinSize, 6));
        model.undoStack().undo();
        QCOMPARE(model.object(first)->rect, QRectF(2, 1, 30, 5));
        model.undoStack().undo(); // the line
        model.undoStack().undo(); // the second text
        QVERIFY(!model.object(second));
        model.undoStack().redo();
        QVERIFY(model.object(second));
        // Undoing every step reaches the clean state again, so the model is unmodified and equal
        // to threeBands().
        while (model.undoStack().canUndo())
            model.undoStack().undo();
        QVERIFY(!model.isModified());
        QCOMPARE(model.reportTemplate(), threeBands());
    }

    void modelRefusesATakenName()
    {
        ReportDesignModel model;
        model.setTemplate(threeBands());
        const QString a = model.addObject(0, 1, ReportObjectType::Text, QRectF(0, 0, 10, 5));
        const QString b = model.addObject(0, 1, ReportObjectType::Text, QRectF(0, 0, 10, 5));
        ReportObject changed = *model.object(b);
        changed.name = QStringLiteral("text1"); // names compare without case
        // The third argument stays the same in all three calls; only the object passed in differs.
        QVERIFY(!model.changeObject(b, changed, QStringLiteral("Имя")));
        changed.name = QStringLiteral("PageFooter1"); // a band's name
        QVERIFY(!model.changeObject(b, changed, QStringLiteral("Имя")));
        changed.name = QStringLiteral("MemoSumma");
        changed.text = QStringLiteral("[MasterDS.\"SUMMA\"]");
        changed.type = ReportObjectType::Barcode; // the kind stays
        QVERIFY(model.changeObject(b, changed, QStringLiteral("Имя")));
        // The object is found under its new name with its text changed, but its type is still
        // Text.
        QCOMPARE(model.object(QStringLiteral("MemoSumma"))->type, ReportObjectType::Text);
        // The earlier refused renames left the first object in place.
        QVERIFY(model.object(a));
    }

    // Each row adds one band of a type to threeBands() and gives the full expected order. A new
    // band's name is its type plus the first free number, so a second data band is MasterData2.
    void modelPlacesNewBands_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("group header before the data")
            << int(ReportBandType::GroupHeader)
            << QStringList{"PageHeader1", "GroupHeader1", "MasterData1", "PageFooter1"};
        QTest::newRow("title after the page header")
            << int(ReportBandType::ReportTitle) << QStringList{"PageHeader1", "ReportTitle1", "MasterData1", "PageFooter1"};
        QTest::newRow("summary before the page footer")
            << int(ReportBandType::Summary) << QStringList{"PageHeader1", "MasterData1", "Summary1", "PageFooter1"};
        QTest::newRow("second data band after the first")
            << int(ReportBandType::MasterData) << QStringList{"PageHeader1", "MasterData1", "MasterData2", "PageFooter1"};
    }
    void modelPlacesNewBands()
    {
        // The type travels through the data table as an int and is cast back to ReportBandType
        // when passed to addBand.
        QFETCH(int, type);
        QFETCH(QStringList, order);
        ReportDesignModel model;
        model.setTemplate(threeBands());
        model.addBand(0, ReportBandType(type));
        QCOMPARE(bandNames(model), order);
    }

    void modelGroupFooterClosesTheOpenGroup()
    {
        ReportDesignModel model;
        model.setTemplate(threeBands());
        model.addBand(0, ReportBandType::GroupHeader);
        // addBand returns the new index. The footer lands after MasterData1, at index 3, and its
        // group field names the open GroupHeader1.
        const int footer = model.addBand(0, ReportBandType::GroupFooter);
        QCOMPARE(bandNames(model), (QStringList{"PageHeader1", "GroupHeader1", "MasterData1", "GroupFooter1", "PageFooter1"}));
        QCOMPARE(model.band(0, footer)->group, QStringLiteral("GroupHeader1"));
        // A negative height is accepted and stored as 0, so the call returns true.
        QVERIFY(model.setBandHeight(0, footer, -3));
        QCOMPARE(model.band(0, footer)->height, 0.0);
        QVERIFY(model.removeBand(0, footer));
        // Undoing the removal puts the footer back at index 3 under the same name.
        model.undoStack().undo();
        QCOMPARE(model.band(0, footer)->name, QStringLiteral("GroupFooter1"));
    }

    void modelSavesWholeOrNothing()
    {
        ReportDesignModel model;
        model.setTemplate(threeBands());
        model.addObject(0, 1, ReportObjectType::Text, QRectF(0, 0, 10, 5));
        // A save into folders that do not exist throws and leaves the model modified.
        QVERIFY_THROWS_EXCEPTION(ReportError, model.save(m_dir->filePath(QStringLiteral("нет/такой/папки.fr3"))));
        QVERIFY(model.isModified());
        const QString path = m_dir->filePath(QStringLiteral("saved.fr3"));
        model.save(path);
        QVERIFY(!model.isModified());
        // A successful save clears the modified flag, and the file loads back equal to the model's
        // template.
        QCOMPARE(ReportTemplateFile::load(path), model.reportTemplate());
    }

    // ---- the window

    void designerAddsAFieldSavesAndTheSavedFilePrintsIt()
    {
        ReportDesigner designer(*m_report, m_path);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        auto *bands = FIND_CHILD(QListWidget, &designer, "lwBands");
        QVERIFY(bands);
        QCOMPARE(bands->count(), 3);
        // Row 1 of the band list is MasterData1, and choosing it sets the designer's selected
        // band.
        bands->setCurrentRow(1);
        QCOMPARE(designer.selectedBand(), 1);

        // Adds the text object to the selected band and selects the new Text1.
        action(&designer, "acAddText")->trigger();
        QCOMPARE(designer.selectedObject(), QStringLiteral("Text1"));
        auto *tree = FIND_CHILD(QTreeWidget, &designer, "tvData");
        QTreeWidgetItem *name = dataItem(tree, QStringLiteral("MasterDS"), QStringLiteral("NAME"));
        QVERIFY(name);
        QVERIFY(dataItem(tree, QStringLiteral("Переменные"), QStringLiteral("NameOrg")));
        // Double-clicking a field in the data tree writes that field's expression into the
        // selected object's text.
        emit tree->itemDoubleClicked(name, 0);
        QCOMPARE(designer.model().object(QStringLiteral("Text1"))->text, QStringLiteral("[MasterDS.\"NAME\"]"));

        // Typed text, applied with the button; a width typed in millimetres.
        auto *text = FIND_CHILD(QPlainTextEdit, &designer, "edObjectText");
        text->setPlainText(QStringLiteral("Товар: [MasterDS.\"NAME\"], [NameOrg]"));
        QTest::mouseClick(FIND_CHILD(QPushButton, &designer, "btnTextApply"), Qt::LeftButton);
        auto *width = FIND_CHILD(QDoubleSpinBox, &designer, "sbObjectWidth");
        width->setValue(120);
        // The test emits editingFinished itself after setValue, and the model then holds the new
        // width.
        emit width->editingFinished();
        QCOMPARE(designer.model().object(QStringLiteral("Text1"))->rect.width(), 120.0);
        // The title ends with " *" while there are unsaved changes.
        QVERIFY(designer.windowTitle().endsWith(QStringLiteral(" *")));

        MessageRecorder messages;
        action(&designer, "acDesignSave")->trigger();
        // No message box appeared, and the save below succeeds even though init() never created
        // the Reports folder in m_path.
        QCOMPARE(messages.count(), 0);
        QVERIFY(!designer.model().isModified());
        // After saving, the shared report carries the designer's path as its file name.
        QCOMPARE(m_report->fileName(), m_path);

        // A separate Report loads the saved file with the same data and variable. Each goods row
        // must render its NAME and the quoted NameOrg without its outer quotes.
        Report saved;
        saved.loadFromFile(m_path);
        saved.setDataSet(QStringLiteral("MasterDS"), m_data.get());
        saved.setQuotedVariable(QStringLiteral("NameOrg"), QStringLiteral("'ООО \"Ромашка\"'"));
        const QStringList texts = saved.render().pageTexts(0);
        QVERIFY2(texts.contains(QStringLiteral("Товар: Гвоздь, ООО \"Ромашка\"")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Товар: Шуруп, ООО \"Ромашка\"")));
    }

    void undoAndRedoInTheWindow()
    {
        ReportDesigner designer(*m_report, m_path);
        designer.show();
        // Selects the data band directly, without going through the list widget.
        designer.selectBand(0, 1);
        action(&designer, "acAddText")->trigger();
        auto *text = FIND_CHILD(QPlainTextEdit, &designer, "edObjectText");
        text->setPlainText(QStringLiteral("Итого"));
        QTest::mouseClick(FIND_CHILD(QPushButton, &designer, "btnTextApply"), Qt::LeftButton);
        QCOMPARE(designer.model().object(QStringLiteral("Text1"))->text, QStringLiteral("Итого"));

        // The first undo reverts only the text, and the text editor follows the model back to
        // empty.
        action(&designer, "acDesignUndo")->trigger();
        QCOMPARE(designer.model().object(QStringLiteral("Text1"))->text, QString());
        QCOMPARE(text->toPlainText(), QString());
        // The second undo removes the object. This clears the selection, disables the object box,
        // and disables the undo action because nothing is left to undo.
        action(&designer, "acDesignUndo")->trigger();
        QVERIFY(!designer.model().object(QStringLiteral("Text1")));
        QVERIFY(designer.selectedObject().isEmpty());
        QVERIFY(!designer.findChild<QWidget *>(QStringLiteral("gbObject"))->isEnabled());
        QVERIFY(!action(&designer, "acDesignUndo")->isEnabled());
        // Two redos replay the add and then the text change.
        action(&designer, "acDesignRedo")->trigger();
        action(&designer, "acDesignRedo")->trigger();
        QCOMPARE(designer.model().object(QStringLiteral("Text1"))->text, QStringLiteral("Итого"));
        designer.model().undoStack().setClean(); // nothing to ask on close
    }

    // "Записей в ряд" belongs to the data band: how many of its rows stand side by side.
    void dataBandRowsAcross()
    {
        ReportDesigner designer(*m_report, m_path);
        designer.show();
        auto *across = FIND_CHILD(QSpinBox, &designer, "sbBandAcross");
        designer.selectBand(0, 0);
        // Band 0 is the page header, so the rows-across box is disabled; for the data band it is
        // enabled and starts at 1.
        QVERIFY(!across->isEnabled());
        designer.selectBand(0, 1);
        QVERIFY(across->isEnabled());
        QCOMPARE(across->value(), 1);
        across->setValue(3);
        emit across->editingFinished();
        QCOMPARE(designer.model().band(0, 1)->across, 3);
        // Undo restores 1 in the band, and the spin box follows it.
        action(&designer, "acDesignUndo")->trigger();
        QCOMPARE(designer.model().band(0, 1)->across, 1);
        QCOMPARE(across->value(), 1);
    }

    void mouseMovesAndResizesObjectsAndBands()
    {
        ReportDesigner designer(*m_report, m_path);
        designer.resize(1200, 800);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        designer.selectBand(0, 0);
        // Adds a Rect to the selected band 0 and returns its generated name.
        const QString name = designer.addObject(ReportObjectType::Rect);
        QCoreApplication::processEvents(); // the scene is rebuilt after the edit
        DesignObjectItem *item = sceneItem(designer, name);
        QVERIFY(item);
        auto *view = designer.findChild<QGraphicsView *>(QStringLiteral("gvDesign"));
        const QRectF before = designer.model().object(name)->rect;

        // Move by 20 mm right and 3 mm down.
        const QPointF grab = item->mapToScene(QPointF(10, 5));
        // The drag is given in scene units while the model answers in millimetres. The 0.5
        // tolerance absorbs pixel rounding from mapFromScene.
        drag(view, grab, grab + QPointF(20, 3));
        const QRectF moved = designer.model().object(name)->rect;
        QVERIFY2(qAbs(moved.x() - before.x() - 20) <= 0.5, qPrintable(QString::number(moved.x())));
        QVERIFY(qAbs(moved.y() - before.y() - 3) <= 0.5);
        QCOMPARE(moved.size(), before.size());

        // Resize from the corner handle (the object is selected).
        item = sceneItem(designer, name);
        QVERIFY(item && item->isSelected());
        // The grab point lies 0.5 past the object's bottom-right corner in item coordinates, where
        // the handle is.
        const QPointF corner = item->mapToScene(QPointF(moved.width(), moved.height()) + QPointF(0.5, 0.5));
        drag(view, corner, corner + QPointF(10, 4));
        const QRectF resized = designer.model().object(name)->rect;
        // Resizing from the corner keeps the top-left corner fixed.
        QCOMPARE(resized.topLeft(), moved.topLeft());
        QVERIFY2(qAbs(resized.width() - moved.width() - 10) <= 0.6, qPrintable(QString::number(resized.width())));
        QVERIFY(qAbs(resized.height() - moved.height() - 4) <= 0.6);

        // The data band's bottom edge pulled down by 7 mm.
        const double bandHeight = designer.model().band(0, 1)->height;
        // Takes a top-level item that is not an object and whose bounding height is the data
        // band's height plus 5, within 0.01. If several match, the last one wins.
        QGraphicsItem *bandItem = nullptr;
        for (QGraphicsItem *candidate : view->scene()->items())
            if (candidate->parentItem() == nullptr && dynamic_cast<DesignObjectItem *>(candidate) == nullptr
                && candidate->boundingRect().height() > 0 && qAbs(candidate->boundingRect().height() - (bandHeight + 5.0)) < 0.01)
                bandItem = candidate;
        QVERIFY(bandItem);
        // A point on the band's bottom edge, 100 units in from its left side.
        const QPointF edge = bandItem->mapToScene(QPointF(100, bandHeight));
        drag(view, edge, edge + QPointF(0, 7));
        QVERIFY2(qAbs(designer.model().band(0, 1)->height - bandHeight - 7) <= 0.5,
                 qPrintable(QString::number(designer.model().band(0, 1)->height)));
        // Four steps are on the stack: the added Rect, the move, the resize and the band height.
        QCOMPARE(designer.model().undoStack().count(), 4);
        // Marks the state saved so that destroying the window asks nothing.
        designer.model().undoStack().setClean();
    }

    void closingWithChangesAsks()
    {
        // One recorder spans both windows, so its count covers every question asked in this test.
        MessageRecorder messages;
        {
            ReportDesigner designer(*m_report, m_path);
            designer.show();
            designer.selectBand(0, 1);
            designer.addObject(ReportObjectType::Text);
            // Cancel keeps the window open. The question names the template by its file name only.
            messages.answerNext(QMessageBox::Cancel);
            designer.close();
            QVERIFY(designer.isVisible());
            QCOMPARE(messages.lastText(), QStringLiteral("Шаблон «RepTest.fr3» изменен. Сохранить изменения?"));
            // No closes without saving, so no file exists at m_path afterwards.
            messages.answerNext(QMessageBox::No);
            designer.close();
            QVERIFY(!designer.isVisible());
        }
        QVERIFY(!QFileInfo::exists(m_path));
        QCOMPARE(messages.count(), 2);
        {
            ReportDesigner designer(*m_report, m_path);
            designer.show();
            designer.selectBand(0, 1);
            designer.addObject(ReportObjectType::Barcode);
            // Yes saves before closing, so the template at m_path contains Barcode1.
            messages.answerNext(QMessageBox::Yes);
            designer.close();
            QVERIFY(!designer.isVisible());
        }
        QVERIFY(ReportTemplateFile::load(m_path).findObject(QStringLiteral("Barcode1")));
    }

private:
    std::unique_ptr<DataSet> m_data;
    // Holds a raw pointer to m_data, given in init(), and is reset before it.
    std::unique_ptr<Report> m_report;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lies inside m_dir, in a Reports subfolder.
    QString m_path;
};

QTEST_MAIN(TestReportDesigner)
#include "tst_reportdesigner.moc"
