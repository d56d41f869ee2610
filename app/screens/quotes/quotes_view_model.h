#pragma once

#include "models/quote.h"
#include "screens/records/record_list_view_model.h"

namespace corvane {

// The quotes screen: status chips and search make the key; cards open the quote's page (coming
// back reloads the list), change the status in one step, and delete.
class QuotesViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit QuotesViewModel(QObject* parent = nullptr);
    QuotesViewModel(const AppServices& services, QObject* parent = nullptr);

    // A card: name (the title), status with its label and colour, tags, version ("v3" above 1,
    // else empty), client (company and name), valid ("Valid until: 1/5/2024", or empty).
    static QVariantMap rowOf(const Quote& quote);

    Q_INVOKABLE void pickStatus(qint64 id);
};

}  // namespace corvane
