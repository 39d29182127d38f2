#include "platform/qt/combo_entries.h"

namespace platform::qt {

int ComboEntries::Reserve(int count) {
    entries_.reserve(entries_.size() + static_cast<std::size_t>(count));
    return static_cast<int>(entries_.capacity());
}

int ComboEntries::Append(QString text) {
    if (Count() == committed_)
        QMetaObject::invokeMethod(this, &ComboEntries::Commit, Qt::QueuedConnection);
    entries_.push_back({std::move(text)});
    return Count() - 1;
}

void ComboEntries::SetNumber(int row, qlonglong number) {
    entries_[static_cast<std::size_t>(row)].number = number;
    if (row < committed_)
        emit dataChanged(index(row), index(row), {kDataRole});
}

void ComboEntries::Commit() {
    if (committed_ == Count())
        return;
    beginInsertRows({}, committed_, Count() - 1);
    committed_ = Count();
    endInsertRows();
}

bool ComboEntries::Holds(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.row() < committed_;
}

int ComboEntries::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : committed_; }

QVariant ComboEntries::data(const QModelIndex& index, int role) const {
    if (!Holds(index))
        return {};
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry.text;
    case kDataRole:
        return entry.number;
    default:
        return {};
    }
}

// Entries still waiting stay waiting, behind the ones that remain.
bool ComboEntries::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > committed_)
        return false;
    beginRemoveRows({}, row, row + count - 1);
    entries_.erase(entries_.begin() + row, entries_.begin() + row + count);
    committed_ -= count;
    endRemoveRows();
    return true;
}

bool ComboEntries::eventFilter(QObject*, QEvent*) {
    Commit();
    return false;
}

} // namespace platform::qt
