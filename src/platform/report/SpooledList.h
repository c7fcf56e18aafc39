#pragma once

#include "ReportError.h"

#include <QDataStream>
#include <QDir>
#include <QList>
#include <QTemporaryFile>

#include <iterator>
#include <memory>
#include <utility>

// An append-only list of a laid-out report's pages or rows that keeps at most
// two chunks of them in memory: the chunk being filled and the one read last.
// Full chunks go to a temporary file (removed with the list), so a report of
// any length lays out, previews and exports in flat memory. Elements come
// back by value; their own lists are implicitly shared, so that is cheap.
// Copies share the elements; appending to a shared list copies it first.
// T needs QDataStream operators.
template <typename T>
class SpooledList
{
public:
    explicit SpooledList(int chunkSize = 64) : d(std::make_shared<Storage>(chunkSize)) {}

    qsizetype size() const { return d->count; }
    qsizetype count() const { return d->count; }
    bool isEmpty() const { return d->count == 0; }

    void append(T value)
    {
        detach();
        d->tail.append(std::move(value));
        ++d->count;
        if (d->tail.size() >= d->chunkSize)
            d->spoolTail();
    }
    SpooledList &operator<<(T value)
    {
        append(std::move(value));
        return *this;
    }

    T at(qsizetype i) const { return d->at(i); }
    T front() const { return at(0); }
    T first() const { return at(0); }
    T constFirst() const { return at(0); }
    T last() const { return at(d->count - 1); }

    // The elements from..from+length-1 (to the end for a negative length).
    SpooledList mid(qsizetype from, qsizetype length = -1) const
    {
        SpooledList result(d->chunkSize);
        const qsizetype end = length < 0 ? d->count : qMin(d->count, from + length);
        for (qsizetype i = qMax<qsizetype>(0, from); i < end; ++i)
            result.append(at(i));
        return result;
    }

    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = T;

        const_iterator() = default;
        const_iterator(const SpooledList *list, qsizetype index) : m_list(list), m_index(index) {}
        T operator*() const { return m_list->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        const SpooledList *m_list = nullptr;
        qsizetype m_index = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, d->count); }

private:
    struct Storage
    {
        explicit Storage(int size) : chunkSize(qMax(1, size)) {}

        T at(qsizetype i)
        {
            Q_ASSERT(i >= 0 && i < count);
            const qsizetype index = i / chunkSize;
            const qsizetype inChunk = i % chunkSize;
            return index == offsets.size() ? tail.at(inChunk) : chunk(index).at(inChunk);
        }

        void spoolTail()
        {
            if (!file) {
                file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kalmira-report-XXXXXX"));
                if (!file->open())
                    failed();
            }
            file->seek(file->size());
            offsets.append(file->pos());
            QDataStream out(file.get());
            out << tail;
            if (out.status() != QDataStream::Ok || !file->flush())
                failed();
            tail.clear();
        }

        const QList<T> &chunk(qsizetype index)
        {
            if (index != cachedChunk) {
                cache.clear();
                cachedChunk = -1;
                file->seek(offsets.at(index));
                QDataStream in(file.get());
                in >> cache;
                if (in.status() != QDataStream::Ok)
                    throw ReportError(QStringLiteral("Не удалось прочитать временный файл отчета «%1».")
                                          .arg(QDir::toNativeSeparators(file->fileName())));
                cachedChunk = index;
            }
            return cache;
        }

        [[noreturn]] void failed() const
        {
            throw ReportError(QStringLiteral("Не удалось записать временный файл отчета в «%1»: %2")
                                  .arg(QDir::toNativeSeparators(QDir::tempPath()),
                                       file ? file->errorString() : QString()));
        }

        int chunkSize;
        qsizetype count = 0;
        QList<T> tail; // the chunk being filled
        std::unique_ptr<QTemporaryFile> file;
        QList<qint64> offsets; // where each written chunk starts in the file
        qsizetype cachedChunk = -1;
        QList<T> cache; // the written chunk read last
    };

    void detach()
    {
        if (d.use_count() == 1)
            return;
        const int chunkSize = d->chunkSize;
        const std::shared_ptr<Storage> shared = std::exchange(d, std::make_shared<Storage>(chunkSize));
        for (qsizetype i = 0; i < shared->count; ++i)
            append(shared->at(i));
    }

    std::shared_ptr<Storage> d;
};
