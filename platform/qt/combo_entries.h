// The entries of a combo box's list: each a text and the number attached to it.
// A plain vector behind Qt's model interface. Entries added one after another are
// shown to Qt in one insertion: they wait until the next message to the box other
// than another entry (Commit), an event for the box, or the next turn of the event
// loop, whichever comes first; filling a list of many entries costs one signal,
// not one per entry.
#pragma once

#include <QAbstractListModel>

#include <vector>

namespace platform::qt {

class ComboEntries final : public QAbstractListModel {
public:
    // The role that holds an entry's number (CB_SETITEMDATA).
    static constexpr int kDataRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    // Adds an entry at the end, with the number 0; returns its position.
    int Append(QString text);
    // Room for `count` more entries, so that adding them moves none; returns the
    // number of entries there is room for.
    int Reserve(int count);
    // Every entry, those not yet shown to Qt included.
    int Count() const { return static_cast<int>(entries_.size()); }
    // Attaches `number` to the entry at `row` (below Count()).
    void SetNumber(int row, qlonglong number);
    // Shows Qt the entries added since the last time.
    void Commit();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

protected:
    // Commits before the box handles any event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether `index` names an entry Qt knows of.
    bool Holds(const QModelIndex& index) const;

    struct Entry {
        QString text;
        qlonglong number = 0;
    };
    std::vector<Entry> entries_;
    int committed_ = 0; // the entries Qt knows of: rowCount()
};

} // namespace platform::qt
