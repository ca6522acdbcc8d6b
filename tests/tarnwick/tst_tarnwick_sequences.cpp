// SPDX-License-Identifier: BSD-3-Clause
// Random operation sequences on the image widgets: the thumbnail strip, the gallery, and the
// light-box manager with its light boxes. After every step the widget is compared with a model of
// its images, names, current index, selected tile, shown picture and emitted signals.

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/decodes.h"
#include "support/sequence.h"
#include "support/widgetleakcheck.h"

#include <QBuffer>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QtTest>

using namespace larkspur;
using namespace larkspur::test;

namespace {

// ---------------------------------------------------------------------------------------------
// The image sources that sequences hand over, by name: good pictures, unreadable files, nulls.

struct Source
{
    ImageSource source;
    QSize decodedSize; // what the viewer shows (0 x 0 for nothing)
    // Only "emptypath" has this set to false. modelClick counts a registration that uses such a
    // source only while its label widget is still alive.
    bool givenToManager = true;
};

// Gives a solid RGB32 image of the given size and colour. The in-memory sources, the files in the
// temporary directory and the manager driver's label pixmaps are all made this way.
QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Holds the named sources that every driver draws from. Path sources point into a QTemporaryDir
// owned by the singleton, so those files exist for as long as the process holds it.
class Sources
{
public:
    // A function-local static, built on the first call. initTestCase makes that call before any
    // sequence runs.
    static Sources &instance()
    {
        static Sources sources;
        return sources;
    }
    // QMap keys come back sorted, so a name chosen by index depends only on the dice and not on
    // insertion order.
    QStringList names() const { return table.keys(); }
    // The name must be one of the table's keys. Callers pass only names that came from names() or
    // random(), or "-" after filtering it out.
    const Source &at(const QString &name) const { return table.find(name).value(); }
    // Picks one name by taking dice.below over the number of names.
    QString random(Dice &dice) const
    {
        const QStringList n = names();
        return n.at(dice.below(int(n.size())));
    }

private:
    // The files are written before the table is filled, because add() decodes each path source to
    // record the size the viewer will show.
    Sources()
    {
        const auto path = [this](const QString &name) { return dir.filePath(name); };
        // Two readable files: add() records 20 x 16 for the PNG and 50 x 40 for the JPEG.
        filled(QSize(20, 16), Qt::darkCyan).save(path("good.png"));
        filled(QSize(50, 40), Qt::darkYellow).save(path("good.jpg"));
        // A .png file whose bytes are not a full picture. add() stores whatever size QImage reads
        // from it, normalised to 0 x 0 when that size is invalid.
        QFile garbage(path("garbage.png"));
        if (garbage.open(QIODevice::WriteOnly))
            garbage.write("\x89PNG\r\n\x1a\n this is not a picture");
        garbage.close();
        // The inner block destroys the buffer before the encoded bytes in png are read below.
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            filled(QSize(30, 30), Qt::magenta).save(&buffer, "PNG");
        }
        // Keeps only the first half of a valid 30 x 30 PNG, giving a file that starts right but
        // ends early.
        QFile truncated(path("truncated.png"));
        if (truncated.open(QIODevice::WriteOnly))
            truncated.write(png.left(png.size() / 2));
        truncated.close();

        // Image and pixmap sources of different shapes, so a viewer that shows the wrong one shows
        // a different size.
        add("img0", filled(QSize(40, 30), Qt::red));
        add("img1", filled(QSize(12, 50), Qt::green));
        add("pix0", QPixmap::fromImage(filled(QSize(30, 30), Qt::blue)));
        add("pix1", QPixmap::fromImage(filled(QSize(64, 20), Qt::gray)));
        add("path0", path("good.png"));
        add("path1", path("good.jpg"));
        add("garbage", path("garbage.png"));
        add("truncated", path("truncated.png"));
        // Path sources that give no picture: a file that does not exist, the directory itself and
        // an empty path.
        add("missing", path("missing.png"));
        add("directory", dir.path());
        add("emptypath", QString());
        // Null image and null pixmap sources. storedKey maps a null pixmap to "nullimg" when the
        // gallery stores it.
        add("nullimg", QImage());
        add("nullpix", QPixmap());
        // Set after insertion because add() always builds a Source with the default of true.
        table["emptypath"].givenToManager = false;
    }
    // Records the size the viewer should show. A path is decoded with QImage, while an image or
    // pixmap gives its own size. An invalid size is stored as 0 x 0, so "shows nothing" has a
    // single value to compare against.
    void add(const QString &name, const ImageSource &source)
    {
        QSize size;
        if (source.isPath())
            size = QImage(source.path()).size();
        else if (source.isImage())
            size = source.image().size();
        else
            size = source.pixmap().size();
        // Aggregate initialisation leaves givenToManager at its default of true.
        table.insert(name, Source{source, size.isValid() ? size : QSize(0, 0)});
    }

    // Declared before table and owned by the singleton. The temporary directory and its files are
    // removed when the singleton is destroyed at exit.
    QTemporaryDir dir;
    QMap<QString, Source> table;
};

// Shorthand for the ImageSource registered under a name.
const ImageSource &src(const QString &name)
{
    return Sources::instance().at(name).source;
}

// Gives the size the model expects in the viewer for a stored key. An empty key means nothing has
// been shown yet, so the expected size is 0 x 0.
QSize shownSize(const QString &key)
{
    if (key.isEmpty())
        return QSize(0, 0);
    // A pixmap that the gallery turned into an image shows as the pixmap did.
    const QString name = key.startsWith(QLatin1String("conv:")) ? key.mid(5) : key;
    // Strips the five characters of "conv:", so for example "conv:pix1" expects the 64 x 20 of
    // pix1.
    return Sources::instance().at(name).decodedSize;
}

// How the gallery stores a source replacing one image: a pixmap becomes an image.
QString storedKey(const QString &name)
{
    // Image and path sources are stored by the gallery as they are, so their key is the plain
    // name.
    if (!src(name).isPixmap())
        return name;
    // A pixmap is stored as an image. A null pixmap becomes the null image ("nullimg"); any other
    // becomes "conv:" plus its name, for example "conv:pix0".
    return src(name).pixmap().isNull() ? QStringLiteral("nullimg") : QStringLiteral("conv:") + name;
}

// Compares a source from a widget with a model key. A "conv:" key matches only an image equal to
// the named pixmap's toImage(); any other key uses ImageSource equality with the named source.
bool sameImage(const ImageSource &actual, const QString &key)
{
    if (key.startsWith(QLatin1String("conv:"))) {
        const QString name = key.mid(5);
        // The comparison is pixel for pixel against a fresh conversion, so the gallery's
        // conversion must not change the pixels.
        return actual.isImage() && actual.image() == src(name).pixmap().toImage();
    }
    return actual == src(key);
}

// Draws a count with dice.below(most + 1), then that many names, repeats allowed. An empty list is
// a valid argument for addMany and set.
QStringList randomSources(Dice &dice, int most)
{
    QStringList out;
    const int n = dice.below(most + 1);
    for (int i = 0; i < n; ++i)
        out.append(Sources::instance().random(dice));
    return out;
}

// Joins values with commas for failure messages, for example {0, 2} gives "0,2".
QString joined(const QList<int> &values)
{
    QStringList out;
    for (int v : values)
        out.append(QString::number(v));
    return out.join(u',');
}

// ---------------------------------------------------------------------------------------------
// Thumbnail strip

class StripDriver
{
public:
    // spy is built in the initialiser list on the strip's signal. This works because strip is
    // declared before spy, so it already exists.
    StripDriver()
        : spy(&strip, &ThumbnailBar::currentIndexChanged)
    {
        // Only the width is chosen; the strip keeps its own height.
        strip.resize(400, strip.height());
        strip.show();
    }

    // Splits dice.below(100) into bands: add 22, addMany 5, remove 15, set 5, clear 2, current 15,
    // click 15, tileSize 3, width 5, paint 5 and flush 8. Indices are drawn by dice.index over the
    // tile count, and apply handles indices that fall outside the model.
    QStringList randomOp(Dice &dice)
    {
        const int n = int(tiles.size());
        const int r = dice.below(100);
        if (r < 22)
            return {QStringLiteral("add"), Sources::instance().random(dice)};
        if (r < 27)
            return QStringList{QStringLiteral("addMany")} + randomSources(dice, 4);
        if (r < 42)
            return {QStringLiteral("remove"), QString::number(dice.index(n))};
        if (r < 47) {
            QStringList list = randomSources(dice, 4);
            // Sometimes the list replays the current tiles exactly, so that setImages is also
            // exercised with an unchanged list.
            if (dice.chance(30)) {
                list.clear();
                for (const Tile &t : std::as_const(tiles))
                    list.append(t.key);
            }
            return QStringList{QStringLiteral("set")} + list;
        }
        if (r < 49)
            return {QStringLiteral("clear")};
        if (r < 64)
            return {QStringLiteral("current"), QString::number(dice.index(n))};
        if (r < 79)
            return {QStringLiteral("click"), QString::number(dice.index(n))};
        if (r < 82)
            return {QStringLiteral("tileSize"), QString::number(dice.below(90)),
                    QString::number(dice.below(90))};
        // About a third of width changes use 0, to test a strip with no room at all.
        if (r < 87)
            return {QStringLiteral("width"),
                    QString::number(dice.chance(30) ? 0 : dice.below(800))};
        if (r < 92)
            return {QStringLiteral("paint")};
        return {QStringLiteral("flush")};
    }

    // Each operation is performed on the strip first and then mirrored in the model. For
    // operations that carry no argument, op.value(1) is an empty string and index reads 0.
    void apply(const QStringList &op)
    {
        const QString &name = op.at(0);
        const int index = op.value(1).toInt();
        if (name == QLatin1String("add")) {
            strip.addImage(src(op.at(1)));
            modelAdd(op.at(1));
        } else if (name == QLatin1String("addMany")) {
            QList<ImageSource> list;
            for (const QString &key : op.mid(1))
                list.append(src(key));
            strip.addImages(list);
            for (const QString &key : op.mid(1))
                modelAdd(key);
        } else if (name == QLatin1String("remove")) {
            // removeImage is called even with an out-of-range index. Only a valid index changes
            // the model, and the model's current index is not moved here.
            strip.removeImage(index);
            if (index >= 0 && index < tiles.size())
                tiles.removeAt(index);
        } else if (name == QLatin1String("set")) {
            QList<ImageSource> list;
            for (const QString &key : op.mid(1))
                list.append(src(key));
            strip.setImages(list);
            QList<ImageSource> present;
            for (const Tile &t : std::as_const(tiles))
                present.append(src(t.key));
            // Any difference rebuilds the model from scratch. The first added key then becomes
            // current and is reported as index 0.
            if (present != list) {
                modelClear();
                for (const QString &key : op.mid(1))
                    modelAdd(key);
            }
        } else if (name == QLatin1String("clear")) {
            strip.clearImages();
            modelClear();
        } else if (name == QLatin1String("current")) {
            // setCurrentIndex gets any index. modelSelect ignores one that is out of range or
            // already current, so no signal is expected for it.
            strip.setCurrentIndex(index);
            modelSelect(index);
        } else if (name == QLatin1String("click")) {
            // A click needs an existing tile widget, so out-of-range clicks are skipped on both
            // sides.
            if (index < 0 || index >= tiles.size())
                return;
            QTest::mouseClick(strip.thumbnails().at(index), Qt::LeftButton);
            // Marked selected before modelSelect so that a click on the current tile, which
            // modelSelect ignores, still expects that tile to be selected.
            tiles[index].selected = true;
            modelSelect(index);
        } else if (name == QLatin1String("tileSize")) {
            // Sizes go from 0 to 89 on each side. The model does not track them; check compares
            // every tile with getThumbnailImageSize().
            strip.setThumbnailImageSize(QSize(op.at(1).toInt(), op.at(2).toInt()));
        } else if (name == QLatin1String("width")) {
            strip.resize(op.at(1).toInt(), strip.height());
        } else if (name == QLatin1String("paint")) {
            // Grabbing forces a full paint. Only the later check and the leak check judge its
            // effects.
            strip.grab();
        } else {
            // Recorded rather than thrown, so that check reports it.
            mismatch = QStringLiteral("unknown operation ") + name;
        }
    }

    // The strip model has nothing to settle after a flush; this member keeps the same shape as the
    // other drivers.
    void afterFlush() {}

    // Returns an empty string when the strip matches the model, otherwise the first difference.
    // Checks run in this order: tile counts, current index, signals, then each tile's image,
    // selection and size.
    QString check()
    {
        // Decodes run on worker threads: the widgets are compared once they have all arrived.
        if (!larkspur::test::waitForDecodes())
            return QStringLiteral("the decoding threads did not finish");
        if (!mismatch.isEmpty())
            return mismatch;
        if (strip.count() != tiles.size() || strip.thumbnails().size() != tiles.size())
            return QStringLiteral("%1 images and %2 tiles, model %3")
                .arg(strip.count())
                .arg(strip.thumbnails().size())
                .arg(tiles.size());
        if (strip.currentIndex() != current)
            return QStringLiteral("current index %1, model %2")
                .arg(strip.currentIndex())
                .arg(current);
        // The spy and emitted are both cleared after the comparison, so each check covers only the
        // signals since the previous check.
        QList<int> signalled;
        for (const QList<QVariant> &args : std::as_const(spy))
            signalled.append(args.at(0).toInt());
        spy.clear();
        if (!sameInts(signalled, emitted))
            return QStringLiteral("currentIndexChanged(%1), model (%2)")
                .arg(joined(signalled), joined(emitted));
        emitted.clear();
        const auto images = strip.images();
        const auto thumbnails = strip.thumbnails();
        for (int i = 0; i < tiles.size(); ++i) {
            // Both the strip's list of sources and each tile widget's own image must match the
            // key.
            if (!sameImage(images.at(i), tiles.at(i).key) ||
                !sameImage(thumbnails.at(i)->image(), tiles.at(i).key))
                return QStringLiteral("entry %1 is not %2").arg(i).arg(tiles.at(i).key);
            if (thumbnails.at(i)->isSelected != tiles.at(i).selected)
                return QStringLiteral("tile %1 is %2selected")
                    .arg(i)
                    .arg(thumbnails.at(i)->isSelected ? "" : "not ");
            if (thumbnails.at(i)->size() != strip.getThumbnailImageSize())
                return QStringLiteral("tile %1 has another size").arg(i);
        }
        return QString();
    }

private:
    // key is a Sources name as it was handed to the strip. selected mirrors the tile's isSelected.
    struct Tile
    {
        QString key;
        bool selected = false;
    };

    // When the model goes from empty to one tile, current is reset to -1 first. For example, after
    // the only tile was removed current may still be 0; without the reset, modelSelect(0) would
    // return early and no signal would be expected.
    void modelAdd(const QString &key)
    {
        tiles.append({key, false});
        // A strip that held no tile has no current one: its first tile becomes current.
        if (tiles.size() == 1) {
            current = -1;
            modelSelect(0);
        }
    }
    // Clearing expects no currentIndexChanged signal.
    void modelClear()
    {
        tiles.clear();
        current = -1;
    }
    // Returns early for a repeated or out-of-range index. The old tile is deselected only if it
    // still lies in range, because removals can leave current past the end. Each accepted change
    // adds one expected signal.
    void modelSelect(int index)
    {
        if (index == current || index < 0 || index >= tiles.size())
            return;
        if (current >= 0 && current < tiles.size())
            tiles[current].selected = false;
        current = index;
        tiles[index].selected = true;
        emitted.append(index);
    }

    // Declared before spy, which connects to it in the initialiser list.
    ThumbnailBar strip;
    QSignalSpy spy;
    QList<Tile> tiles;
    int current = -1;
    QList<int> emitted;
    // Holds the first problem found by apply, which check reports.
    QString mismatch;
};

// ---------------------------------------------------------------------------------------------
// Gallery

class GalleryDriver
{
public:
    // The gallery lives on the heap and spy is built after it. gallery is declared before spy, so
    // the pointer is set by the time spy connects to it.
    GalleryDriver()
        : gallery(new ImageGallery)
        , spy(gallery, &ImageGallery::currentIndexChanged)
    {
        gallery->resize(500, 400);
        gallery->show();
    }
    // Deletes the gallery once the driver goes.
    ~GalleryDriver() { delete gallery; }

    // Bands of dice.below(100): add 18, addMany 4, remove 12, set 4, clear 2, item 7, current 10,
    // prev 8, next 8, click 8, names 3, resize 4, paint 4 and flush 8. An add also carries a
    // number from 0 to 2 that chooses the image name.
    QStringList randomOp(Dice &dice)
    {
        const int n = int(entries.size());
        const int r = dice.below(100);
        if (r < 18)
            return {QStringLiteral("add"), Sources::instance().random(dice),
                    QString::number(dice.below(3))};
        if (r < 22)
            return QStringList{QStringLiteral("addMany")} + randomSources(dice, 4);
        if (r < 34)
            return {QStringLiteral("remove"), QString::number(dice.index(n))};
        if (r < 38) {
            QStringList list = randomSources(dice, 4);
            if (dice.chance(30)) {
                list.clear();
                for (const Entry &e : std::as_const(entries))
                    list.append(e.key.startsWith(QLatin1String("conv:")) ? e.key.mid(5) : e.key);
            }
            return QStringList{QStringLiteral("set")} + list;
        }
        if (r < 40)
            return {QStringLiteral("clear")};
        if (r < 47)
            return {QStringLiteral("item"), QString::number(dice.index(n)),
                    Sources::instance().random(dice)};
        if (r < 57)
            return {QStringLiteral("current"), QString::number(dice.index(n))};
        if (r < 65)
            return {QStringLiteral("prev")};
        if (r < 73)
            return {QStringLiteral("next")};
        if (r < 81)
            return {QStringLiteral("click"), QString::number(dice.index(n))};
        if (r < 84)
            return {QStringLiteral("names"), QString::number(dice.below(2))};
        // Each side is 0 in about four cases out of ten, so the gallery is tried with no width, no
        // height or neither.
        if (r < 88)
            return {QStringLiteral("resize"),
                    QString::number(dice.chance(40) ? 0 : dice.below(700)),
                    QString::number(dice.chance(40) ? 0 : dice.below(500))};
        if (r < 92)
            return {QStringLiteral("paint")};
        return {QStringLiteral("flush")};
    }

    void apply(const QStringList &op)
    {
        const QString &name = op.at(0);
        const int index = op.value(1).toInt();
        // valid tells whether the model holds an entry at index. The gallery call is made either
        // way.
        const bool valid = index >= 0 && index < entries.size();
        if (name == QLatin1String("add")) {
            const int n = op.at(2).toInt();
            // Number 0 gives no name, and 1 or 2 give "Name 1" or "Name 2".
            const QString imageName = n == 0 ? QString() : QStringLiteral("Name %1").arg(n);
            gallery->addImage(src(op.at(1)), imageName);
            modelAdd({op.at(1)}, {imageName});
        } else if (name == QLatin1String("addMany")) {
            QList<ImageSource> list;
            for (const QString &key : op.mid(1))
                list.append(src(key));
            gallery->addImages(list);
            // addImages passes no names, so every model name is empty.
            modelAdd(op.mid(1), {});
        } else if (name == QLatin1String("remove")) {
            gallery->removeImage(index);
            if (!valid)
                return;
            entries.removeAt(index);
            stripKeys.removeAt(index);
            // When the removed entry is at or before the current one and current is above 0, the
            // previous position becomes current and one signal is expected. For example, current 3
            // with index 1 removed gives current 2; current 3 with index 3 removed also gives
            // current 2.
            if (current >= index && current > 0) {
                modelSelect(current - 1);
            } else if (current == index && !entries.isEmpty()) {
                shown = entries.at(index).key;
                showName(index);
            }
            // Once the last entry is gone there is no current entry.
            if (entries.isEmpty())
                current = -1;
        } else if (name == QLatin1String("set")) {
            QList<ImageSource> list;
            for (const QString &key : op.mid(1))
                list.append(src(key));
            // The gallery's own comparison, taken before setImages, is checked against the model's
            // sameImage comparison. A disagreement is recorded as a mismatch.
            const bool same = list == gallery->images();
            gallery->setImages(list);
            QStringList keys;
            for (const Entry &e : std::as_const(entries))
                keys.append(e.key);
            bool modelSame = keys.size() == list.size();
            for (int i = 0; modelSame && i < keys.size(); ++i)
                modelSame = sameImage(list.at(i), keys.at(i));
            if (same != modelSame)
                mismatch = QStringLiteral("the gallery's images compare unlike the model's");
            // Only a different list resets the model. The first new entry then becomes current and
            // is reported.
            if (!modelSame) {
                modelClear();
                modelAdd(op.mid(1), {});
            }
        } else if (name == QLatin1String("clear")) {
            gallery->clearImages();
            modelClear();
        } else if (name == QLatin1String("item")) {
            // setItemImage gets any index. For a valid one the gallery entry is stored by
            // storedKey, while the tile keeps the name as handed over. For example, "pix1" gives
            // entry key "conv:pix1" and tile key "pix1".
            gallery->setItemImage(index, src(op.at(2)));
            if (!valid)
                return;
            entries[index].key = storedKey(op.at(2));
            // The tile shows the new image, as handed over.
            stripKeys[index] = op.at(2);
            // Replacing the current image changes the viewer but expects no signal.
            if (index == current)
                shown = entries[index].key;
        } else if (name == QLatin1String("current")) {
            gallery->setCurrentIndex(index);
            modelSelect(index);
        } else if (name == QLatin1String("prev")) {
            gallery->goPrevious();
            // modelSelect drops the out-of-range cases: prev at 0 asks for -1, and next on an
            // empty gallery asks for 0. In both cases no change and no signal are expected.
            modelSelect(current - 1);
        } else if (name == QLatin1String("next")) {
            gallery->goNext();
            modelSelect(current + 1);
        } else if (name == QLatin1String("click")) {
            if (!valid)
                return;
            QTest::mouseClick(gallery->thumbnailBar->thumbnails().at(index), Qt::LeftButton);
            modelSelect(index);
        } else if (name == QLatin1String("names")) {
            // The argument is 0 or 1. The model applies it to the label the next time showName
            // runs.
            gallery->setImageNameVisible(index == 1);
            namesVisible = index == 1;
        } else if (name == QLatin1String("resize")) {
            // Either side may be 0.
            gallery->resize(op.at(1).toInt(), op.at(2).toInt());
        } else if (name == QLatin1String("paint")) {
            gallery->grab();
        } else {
            mismatch = QStringLiteral("unknown operation ") + name;
        }
    }

    // Nothing in the gallery model depends on a flush.
    void afterFlush() {}

    // Returns an empty string when all matches. The checks cover count, current index and signals,
    // then images and names, the strip's tiles and selection, the strip's current index, the
    // viewer's pixmap size, and the name label's text and visibility.
    QString check()
    {
        // Decodes run on worker threads: the widgets are compared once they have all arrived.
        if (!larkspur::test::waitForDecodes())
            return QStringLiteral("the decoding threads did not finish");
        if (!mismatch.isEmpty())
            return mismatch;
        if (gallery->count() != entries.size())
            return QStringLiteral("count %1, model %2").arg(gallery->count()).arg(entries.size());
        if (gallery->currentIndex() != current)
            return QStringLiteral("current index %1, model %2")
                .arg(gallery->currentIndex())
                .arg(current);
        QList<int> signalled;
        for (const QList<QVariant> &args : std::as_const(spy))
            signalled.append(args.at(0).toInt());
        spy.clear();
        if (!sameInts(signalled, emitted))
            return QStringLiteral("currentIndexChanged(%1), model (%2)")
                .arg(joined(signalled), joined(emitted));
        emitted.clear();
        const auto images = gallery->images();
        const auto names = gallery->imageNames();
        for (int i = 0; i < entries.size(); ++i) {
            if (!sameImage(images.at(i), entries.at(i).key))
                return QStringLiteral("image %1 is not %2").arg(i).arg(entries.at(i).key);
            if (names.at(i) != entries.at(i).name)
                return QStringLiteral("name %1 is \"%2\"").arg(i).arg(names.at(i));
        }
        // The strip: one tile per image, as handed over; the current one alone selected.
        ThumbnailBar *strip = gallery->thumbnailBar;
        // The strip is compared with stripKeys rather than entries, because its tiles keep pixmaps
        // as handed over.
        if (strip->count() != stripKeys.size())
            return QStringLiteral("the strip holds %1 tiles, model %2")
                .arg(strip->count())
                .arg(stripKeys.size());
        const auto tiles = strip->thumbnails();
        for (int i = 0; i < stripKeys.size(); ++i) {
            if (!sameImage(strip->images().at(i), stripKeys.at(i)))
                return QStringLiteral("tile %1 is not %2").arg(i).arg(stripKeys.at(i));
            if (tiles.at(i)->isSelected != (i == current))
                return QStringLiteral("tile %1 is %2selected, current %3")
                    .arg(i)
                    .arg(tiles.at(i)->isSelected ? "" : "not ")
                    .arg(current);
        }
        // With no current entry the strip's current index is not checked.
        if (current >= 0 && strip->currentIndex() != current)
            return QStringLiteral("the strip's current index is %1").arg(strip->currentIndex());
        // The viewer and the name.
        if (gallery->imageViewer->pixmap.size() != shownSize(shown) &&
            !(gallery->imageViewer->pixmap.isNull() && shownSize(shown).isEmpty()))
            return QStringLiteral("the viewer shows %1 x %2, model %3 (%4 x %5)")
                .arg(gallery->imageViewer->pixmap.width())
                .arg(gallery->imageViewer->pixmap.height())
                .arg(shown)
                .arg(shownSize(shown).width())
                .arg(shownSize(shown).height());
        if (gallery->imageNameLabel->text() != labelText)
            return QStringLiteral("the name label says \"%1\", model \"%2\"")
                .arg(gallery->imageNameLabel->text(), labelText);
        // The label must be hidden exactly when labelShown is false.
        if (gallery->imageNameLabel->isHidden() == labelShown)
            return QStringLiteral("the name label is %1").arg(labelShown ? "hidden" : "shown");
        return QString();
    }

private:
    // key is as the gallery stores it, which may be "conv:" plus a name or "nullimg" after an item
    // operation. name is empty when none was given.
    struct Entry
    {
        QString key;
        QString name;
    };

    // Missing names read as empty through value(). The first entries added to an empty model make
    // index 0 current.
    void modelAdd(const QStringList &keys, const QStringList &names)
    {
        for (int i = 0; i < keys.size(); ++i) {
            entries.append({keys.at(i), names.value(i)});
            stripKeys.append(keys.at(i));
        }
        if (current < 0)
            modelSelect(0);
    }
    // shown and the label state stay as they were. Only the entries and the current index are
    // reset.
    void modelClear()
    {
        entries.clear();
        stripKeys.clear();
        current = -1;
    }
    // An empty name always hides the label. A non-empty name shows it only while names are
    // visible; with names off, labelShown keeps its previous value.
    void showName(int index)
    {
        labelText = entries.at(index).name;
        if (labelText.isEmpty())
            labelShown = false;
        else if (namesVisible)
            labelShown = true;
    }
    // For a new, in-range index the model sets the shown key and the label, and expects one
    // signal.
    void modelSelect(int index)
    {
        if (index < 0 || index >= entries.size() || index == current)
            return;
        current = index;
        shown = entries.at(index).key;
        showName(index);
        emitted.append(index);
    }

    ImageGallery *gallery;
    QSignalSpy spy;
    QList<Entry> entries;
    // Tile keys, parallel to entries but holding sources as handed over.
    QStringList stripKeys;
    int current = -1;
    // Key of the picture the model expects in the viewer. An empty key means nothing.
    QString shown;
    QString labelText;
    bool labelShown = false;
    bool namesVisible = false;
    QList<int> emitted;
    QString mismatch;
};

// ---------------------------------------------------------------------------------------------
// Light-box manager and light boxes

class ManagerDriver
{
public:
    // Panel indices run from 0 to 2. Index kPanels, which is 3, stands for the window itself in
    // parentAt.
    static constexpr int kPanels = 3;

    // The static counter gives each driver a prefix such as "run1-". The manager is a single
    // instance for the whole process, so check keeps only groups with this driver's prefix.
    ManagerDriver()
        : prefix(QStringLiteral("run%1-").arg(++runs))
        , spy(ImageLightBoxManager::instance(), &ImageLightBoxManager::lightBoxCreated)
    {
        window.resize(600, 400);
        for (int p = 0; p < kPanels; ++p)
            makePanel(p);
        window.show();
    }

    // Bands of dice.below(100): label 10, reg 16, click 16, rclick 3, dclick 5, esc 8, endFade 8,
    // close 3, next 3, delLabel 5, delPanel 3, newPanel 4, resize 5 and flush 11. l and b come
    // from dice.index over the current label and box counts.
    QStringList randomOp(Dice &dice)
    {
        const int r = dice.below(100);
        const int l = dice.index(int(labels.size()));
        const int b = dice.index(int(boxes.size()));
        const QString p = QString::number(dice.below(kPanels + 1)); // kPanels: the window
        if (r < 10)
            return {QStringLiteral("label"), p};
        if (r < 26) {
            // "-" registers with an empty ImageSource, so the label itself is the only thing that
            // can supply the picture.
            const QString source =
                dice.chance(50) ? QStringLiteral("-") : Sources::instance().random(dice);
            // CUSTOM is tested first, then SIMPLE, otherwise STANDARD. modelClick expects a light
            // box only for SIMPLE and STANDARD.
            const QString kind = dice.chance(10)   ? QStringLiteral("CUSTOM")
                                 : dice.chance(50) ? QStringLiteral("SIMPLE")
                                                   : QStringLiteral("STANDARD");
            return {QStringLiteral("reg"),
                    QString::number(l),
                    p,
                    source,
                    QStringLiteral("g%1").arg(dice.below(3)),
                    kind};
        }
        if (r < 42)
            return {QStringLiteral("click"), QString::number(l)};
        if (r < 45)
            return {QStringLiteral("rclick"), QString::number(l)};
        if (r < 50)
            return {QStringLiteral("dclick"), QString::number(l)};
        if (r < 58)
            return {QStringLiteral("esc"), QString::number(b)};
        if (r < 66)
            return {QStringLiteral("endFade"), QString::number(b)};
        if (r < 69)
            return {QStringLiteral("close"), QString::number(b)};
        if (r < 72)
            return {QStringLiteral("next"), QString::number(b)};
        if (r < 77)
            return {QStringLiteral("delLabel"), QString::number(l)};
        if (r < 80)
            return {QStringLiteral("delPanel"), QString::number(dice.below(kPanels))};
        if (r < 84)
            return {QStringLiteral("newPanel"), QString::number(dice.below(kPanels))};
        if (r < 89)
            return {QStringLiteral("resize"), p, QString::number(dice.below(500)),
                    QString::number(dice.below(400))};
        return {QStringLiteral("flush")};
    }

    void apply(const QStringList &op)
    {
        const QString &name = op.at(0);
        const int index = op.value(1).toInt();
        // A label with no live parent, because its panel was deleted, is not made.
        if (name == QLatin1String("label")) {
            QWidget *parent = parentAt(index);
            if (!parent)
                return;
            auto *label = new QLabel(parent);
            const int n = int(labels.size());
            // The pixmap grows with the label count. Label 3, for example, gets 13 x 16.
            label->setPixmap(QPixmap::fromImage(filled(QSize(10 + n, 10 + 2 * n), Qt::cyan)));
            // Labels sit in one row, x = 5 + (n % 8) * 30. Label 9 therefore lands at x 35, over
            // label 1.
            label->setGeometry(5 + (n % 8) * 30, 5, 30, 30);
            label->show();
            labels.append({label, parent, QSize(10 + n, 10 + 2 * n)});
        } else if (name == QLatin1String("reg")) {
            // Only a live label can be registered. The parent may be null when its panel was
            // deleted, and the model records that registration all the same.
            if (index < 0 || index >= labels.size() || !labels.at(index).widget)
                return;
            QWidget *parent = parentAt(op.at(2).toInt());
            const QString group = prefix + op.at(4);
            const ImageSource source =
                op.at(3) == QLatin1String("-") ? ImageSource() : src(op.at(3));
            ImageLightBoxManager::instance()->registerImage(labels.at(index).widget, parent, source,
                                                            QStringLiteral("n%1").arg(index), group,
                                                            LightBoxKind(op.at(5)));
            // groupOrder keeps each group in the order it was first registered. check compares
            // this order with the manager's groupNames.
            if (!groupOrder.contains(group))
                groupOrder.append(group);
            groups[group].append({index, parent, op.at(3), op.at(5)});
        } else if (name == QLatin1String("click") || name == QLatin1String("dclick") ||
                   name == QLatin1String("rclick")) {
            if (index < 0 || index >= labels.size() || !labels.at(index).widget)
                return;
            QLabel *label = labels.at(index).widget;
            // A right click is expected to open nothing, so the model is not touched.
            if (name == QLatin1String("rclick")) {
                QTest::mouseClick(label, Qt::RightButton);
                return;
            }
            // Mouse releases, one for a click and two for a double click, in one turn.
            QTest::mousePress(label, Qt::LeftButton);
            QTest::mouseRelease(label, Qt::LeftButton);
            modelClick(index);
            if (name == QLatin1String("dclick")) {
                // modelClick runs after each release. The first release may already have deleted
                // the label, so the second release is sent only if it is still alive.
                QTest::mouseDClick(label, Qt::LeftButton);
                if (labels.at(index).widget)
                    QTest::mouseRelease(label, Qt::LeftButton);
                modelClick(index);
            }
        } else if (name == QLatin1String("esc") || name == QLatin1String("endFade") ||
                   name == QLatin1String("close") || name == QLatin1String("next")) {
            // The operations need a model box whose light box still exists.
            if (index < 0 || index >= boxes.size() || !boxes.at(index).box)
                return;
            Box &box = boxes[index];
            ImageLightBox *lightBox = box.box;
            if (name == QLatin1String("esc")) {
                QTest::keyClick(lightBox, Qt::Key_Escape);
                // Escape starts a fade out unless the box is already closed.
                if (box.state != Closed)
                    box.state = FadingOut;
            } else if (name == QLatin1String("endFade")) {
                // Jumping a running fade to its duration ends it at once. The model then moves a
                // fade in to Open and a fade out to Closed.
                QPropertyAnimation *ani = lightBox->opacityAni;
                if (ani->state() == QAbstractAnimation::Running)
                    ani->setCurrentTime(ani->duration());
                if (box.state == FadingOut)
                    box.state = Closed;
                else if (box.state == FadingIn)
                    box.state = Open;
            } else if (name == QLatin1String("close")) {
                lightBox->close();
                box.state = Closed;
            } else {
                lightBox->goNext();
                // goNext stops at the last image, so current never reaches count.
                if (box.current + 1 < box.count)
                    ++box.current;
            }
        } else if (name == QLatin1String("delLabel")) {
            // delete on a null QPointer does nothing. The label keeps its index, and its
            // registrations then read as null.
            if (index >= 0 && index < labels.size())
                delete labels.at(index).widget.data();
        } else if (name == QLatin1String("delPanel")) {
            // The panel may already be gone. Light boxes that were children of the panel die with
            // it, and their model boxes are dropped.
            delete panels[index].data();
            boxes.removeIf([](const Box &b) { return b.box.isNull(); });
        } else if (name == QLatin1String("newPanel")) {
            // A new panel is a different widget. Older registrations and boxes keep pointing at
            // the deleted one, which reads as null.
            if (!panels[index])
                makePanel(index);
        } else if (name == QLatin1String("resize")) {
            // Index 3 resizes the window. A deleted panel gives null and is skipped.
            if (QWidget *parent = parentAt(index))
                parent->resize(op.at(2).toInt(), op.at(3).toInt());
        } else {
            mismatch = QStringLiteral("unknown operation ") + name;
        }
    }

    // After a flush, closed boxes and fading boxes whose widget is gone leave the model.
    void afterFlush()
    {
        boxes.removeIf([](const Box &b) {
            return b.state == Closed || (b.state == FadingOut && b.box.isNull());
        });
    }

    QString check()
    {
        // Decodes run on worker threads: the widgets are compared once they have all arrived.
        if (!larkspur::test::waitForDecodes())
            return QStringLiteral("the decoding threads did not finish");
        if (!mismatch.isEmpty())
            return mismatch;
        // Every light box that the model expects is there, and no other.
        QList<ImageLightBox *> alive;
        // Collects every light box in the application, so one that the model does not know about
        // is still counted.
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *lb = qobject_cast<ImageLightBox *>(w))
                alive.append(lb);
        }
        int expectedAlive = 0;
        // A fade out that has already ended, leaving its box gone or hidden, is taken as Closed
        // before the comparisons.
        for (Box &box : boxes) {
            // A fade out runs in real time: it may have ended whenever events were processed.
            if (box.state == FadingOut && (!box.box || !box.box->isVisible()))
                box.state = Closed;
        }
        for (const Box &box : std::as_const(boxes)) {
            if (box.state == Closed) {
                if (box.box && box.box->isVisible())
                    return QStringLiteral("a closed light box is still shown");
                continue;
            }
            ++expectedAlive;
            if (!box.box)
                return QStringLiteral("an open light box is gone");
            ImageLightBox *lb = box.box;
            if (lb->parentWidget() != box.parent)
                return QStringLiteral("a light box covers another widget");
            if (!lb->isVisible())
                return QStringLiteral("an open light box is hidden");
            // An open light box must keep exactly its parent's size, including after the parent is
            // resized.
            if (lb->size() != box.parent->size())
                return QStringLiteral("a light box is %1 x %2 over a parent of %3 x %4")
                    .arg(lb->width())
                    .arg(lb->height())
                    .arg(box.parent->width())
                    .arg(box.parent->height());
            if (lb->count() != box.count || lb->currentIndex() != box.current)
                return QStringLiteral("a light box holds %1 images at %2, model %3 at %4")
                    .arg(lb->count())
                    .arg(lb->currentIndex())
                    .arg(box.count)
                    .arg(box.current);
            auto *simple = qobject_cast<SimpleImageLightBox *>(lb);
            if (bool(simple) != (box.kind == QLatin1String("SIMPLE")))
                return QStringLiteral("a light box of another kind");
            // A simple box shows current + 1 over count. For example, current 0 of 3 must read
            // "1/3".
            if (simple && simple->pageNumberButton->text() !=
                              QStringLiteral("%1/%2").arg(box.current + 1).arg(box.count))
                return QStringLiteral("page number %1").arg(simple->pageNumberButton->text());
        }
        int aliveOpen = 0;
        for (ImageLightBox *lb : std::as_const(alive))
            aliveOpen += lb->isVisible() ? 1 : 0;
        // Any shown light box beyond those the model expects makes this count differ.
        if (aliveOpen != expectedAlive)
            return QStringLiteral("%1 light boxes shown, model %2")
                .arg(aliveOpen)
                .arg(expectedAlive);
        // created counts each click the model expected to open a box.
        if (spy.size() != created)
            return QStringLiteral("lightBoxCreated %1 times, model %2")
                .arg(spy.size())
                .arg(created);
        // The registrations: in order, never removed, dead widgets reading as null.
        QStringList ours;
        for (const QString &g : ImageLightBoxManager::instance()->groupNames()) {
            if (g.startsWith(prefix))
                ours.append(g);
        }
        if (ours != groupOrder)
            return QStringLiteral("groups %1, model %2")
                .arg(ours.join(u','), groupOrder.join(u','));
        for (const QString &g : std::as_const(groupOrder)) {
            const auto entries = ImageLightBoxManager::instance()->groupEntries(g);
            const auto &model = groups[g];
            if (entries.size() != model.size())
                return QStringLiteral("group %1 has %2 entries").arg(g).arg(entries.size());
            for (int i = 0; i < model.size(); ++i) {
                if (entries.at(i).widget != labels.at(model.at(i).label).widget.data() ||
                    entries.at(i).parent != model.at(i).parent.data())
                    return QStringLiteral("entry %1 of %2 holds other widgets").arg(i).arg(g);
            }
        }
        return QString();
    }

private:
    // FadingIn becomes Open through endFade. FadingOut comes from escape. Closed comes from close,
    // from endFade on a fade out, or from check finding a fading box gone or hidden.
    enum State { FadingIn, Open, FadingOut, Closed };
    // owner is the parent the label was made on. pixmapSize is the size of the pixmap it was
    // given.
    struct Label
    {
        QPointer<QLabel> widget;
        QPointer<QWidget> owner;
        QSize pixmapSize;
    };
    // label indexes labels. source is a Sources name or "-". kind is the string handed to
    // LightBoxKind.
    struct Registration
    {
        int label;
        QPointer<QWidget> parent;
        QString source;
        QString kind;
    };
    // count and current are what the model expects the light box to hold; current is -1 when count
    // is 0.
    struct Box
    {
        QPointer<ImageLightBox> box;
        QPointer<QWidget> parent;
        QString kind;
        int count;
        int current;
        State state;
    };

    // Panel p covers x from p * 200 with width 200 and height 300, so the three panels fill the
    // 600-wide window side by side.
    void makePanel(int p)
    {
        auto *panel = new QWidget(&window);
        panel->setGeometry(p * 200, 0, 200, 300);
        panel->show();
        panels[p] = panel;
    }

    // Gives the window for 3, a panel or null for 0 to 2 (null once the panel is deleted), and
    // null for anything else.
    QWidget *parentAt(int p)
    {
        if (p == kPanels)
            return &window;
        return p >= 0 && p < kPanels ? panels[p].data() : nullptr;
    }

    // Looks up the first registration of the label, searching groups in groupOrder and entries in
    // registration order. Only that registration decides whether a box opens and with what.
    void modelClick(int label)
    {
        if (!labels.at(label).widget)
            return; // deleted by the first release of a double click
        for (const QString &g : std::as_const(groupOrder)) {
            const auto &entries = groups[g];
            for (int i = 0; i < entries.size(); ++i) {
                if (entries.at(i).label != label)
                    continue;
                const Registration &entry = entries.at(i);
                const bool known = entry.kind == QLatin1String("SIMPLE") ||
                                   entry.kind == QLatin1String("STANDARD");
                // A deleted parent or a CUSTOM kind opens no box in the model.
                if (!entry.parent || !known)
                    return;
                ++created;
                int added = 0;
                int current = 0;
                // Counts the group entries that give a picture: those with a source handed to the
                // manager, or with a live label. current is the number counted before the clicked
                // entry. For example, entries [dead label with "-", live, clicked] give count 2
                // and current 1.
                for (int k = 0; k < entries.size(); ++k) {
                    if (k == i)
                        current = added;
                    const Registration &e = entries.at(k);
                    const bool given = e.source != QLatin1String("-") &&
                                       Sources::instance().at(e.source).givenToManager;
                    if (given || labels.at(e.label).widget)
                        ++added;
                }
                // The min keeps current inside 0 to count - 1, and 0 images give current -1.
                Box box{nullptr,
                        entry.parent,
                        entry.kind,
                        added,
                        added == 0 ? -1 : std::min(current, added - 1),
                        FadingIn};
                // The new light box is identified as the parent's newest child that no model box
                // already holds. When none is found the pointer stays null, and check reports the
                // open box as gone.
                box.box = newestLightBox(entry.parent);
                boxes.append(box);
                return;
            }
        }
    }

    // Walks the parent's direct children from the last one backwards and returns the first that no
    // model box refers to, or null if there is none.
    ImageLightBox *newestLightBox(QWidget *parent) const
    {
        const auto children = parent->findChildren<ImageLightBox *>(Qt::FindDirectChildrenOnly);
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            bool known = false;
            for (const Box &b : boxes)
                known = known || b.box == *it;
            if (!known)
                return *it;
        }
        return nullptr;
    }

    // Counts the drivers made in this process. It only ever increases, so every prefix is new.
    static inline int runs = 0;
    QString prefix;
    QWidget window;
    // QPointer lets a deleted panel read as null in parentAt and newPanel.
    QPointer<QWidget> panels[kPanels];
    QList<Label> labels;
    QStringList groupOrder;
    // Keyed by the prefixed group name. Each list is in registration order.
    QHash<QString, QList<Registration>> groups;
    QList<Box> boxes;
    QSignalSpy spy;
    // How many lightBoxCreated signals the model expects the spy to have seen.
    int created = 0;
    QString mismatch;
};

} // namespace

class TestImageSequences : public WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    // Builds the sources and their files before the first sequence reads them, with the light
    // theme in place for every row.
    void initTestCase()
    {
        setTheme(Theme::LIGHT);
        Sources::instance();
    }

    // One fixed replay of operations comes first, followed by the generated seed rows.
    void stripFollowsModel_data()
    {
        addSequenceColumns();
        // Removing the only tile left the current index at 0, so the next tile added was neither
        // selected nor reported.
        addTraceRow("seed 2: first tile after removing the last", 2,
                    {"current 1000", "width 0", "click 5", "width 331", "add img1", "current 0",
                     "remove 0", "add path1"});
        addSeedRows(sequenceSeeds());
    }
    // Runs the strip driver through checkSequence, which uses its randomOp, apply, afterFlush and
    // check.
    void stripFollowsModel() { checkSequence<StripDriver>(); }

    // As for the strip: one fixed replay, then the seed rows.
    void galleryFollowsModel_data()
    {
        addSequenceColumns();
        // The same through the gallery: after the last image went, a new first image was shown
        // without its tile selected.
        addTraceRow("seed 4: first image after removing the last", 4,
                    {"set",
                     "add truncated 0",
                     "clear",
                     "current 1",
                     "add img0 1",
                     "item 0 directory",
                     "add img1 0",
                     "addMany",
                     "resize 0 283",
                     "current 1",
                     "remove -2147483648",
                     "current 1",
                     "current 0",
                     "resize 421 0",
                     "resize 597 0",
                     "next",
                     "flush",
                     "remove 0",
                     "paint",
                     "remove 0",
                     "add directory 0"});
        addSeedRows(sequenceSeeds());
    }
    // Runs the gallery driver through the same checkSequence routine.
    void galleryFollowsModel() { checkSequence<GalleryDriver>(); }

    // The light-box sequences have no fixed replay, only seed rows.
    void lightBoxesFollowModel_data()
    {
        addSequenceColumns();
        addSeedRows(sequenceSeeds());
    }
    // Runs the manager driver, whose afterFlush drops closed boxes from the model.
    void lightBoxesFollowModel() { checkSequence<ManagerDriver>(); }
};

// Generates a main that creates the application and runs every test function of
// TestImageSequences.
QTEST_MAIN(TestImageSequences)
#include "tst_tarnwick_sequences.moc"
