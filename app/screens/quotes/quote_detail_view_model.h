#pragma once

#include "models/quote.h"
#include "screens/records/record_detail_view_model.h"

namespace corvane {

// A quote's page: the summary of the quote as last loaded (with its one-shot total) and the
// whole quote as a form on the page. Each opening loads the quote afresh; a load fills the form
// only the first time after it was started ("Reload" and a save start again). Saving refuses a
// blank title and any amount that does not read, says "Quote saved" and loads the quote again.
class QuoteDetailViewModel : public RecordDetailViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString quoteTitle READ quoteTitle NOTIFY recordChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY recordChanged)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY recordChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY recordChanged)
    Q_PROPERTY(QString version READ version NOTIFY recordChanged)
    Q_PROPERTY(QString customer READ customer NOTIFY recordChanged)
    Q_PROPERTY(QString createdBy READ createdBy NOTIFY recordChanged)
    Q_PROPERTY(QString oneShotTotal READ oneShotTotal NOTIFY recordChanged)
    Q_PROPERTY(QString deposit READ deposit NOTIFY recordChanged)
    Q_PROPERTY(QString items READ items NOTIFY recordChanged)
    Q_PROPERTY(QString created READ created NOTIFY recordChanged)
    Q_PROPERTY(QString updated READ updated NOTIFY recordChanged)
    Q_PROPERTY(QString validUntil READ validUntil NOTIFY recordChanged)
public:
    explicit QuoteDetailViewModel(QObject* parent = nullptr);
    QuoteDetailViewModel(const AppServices& services, QObject* parent = nullptr);

    const Quote* quote() const { return record<Quote>(); }

    QString quoteTitle() const;
    QString statusLabel() const;
    QString statusColor() const;
    QStringList tags() const;
    QString version() const;
    // The linked customer, else the company, else the client's name, else "—".
    QString customer() const;
    QString createdBy() const;
    // "184.00 EUR"; "—" when it cannot be computed.
    QString oneShotTotal() const;
    // "500.00 EUR" when a deposit is set, else empty.
    QString deposit() const;
    QString items() const;
    QString created() const;
    QString updated() const;
    QString validUntil() const;

    void refresh() override;

protected:
    void updateRecord() override;

private:
    bool m_filled = false;
};

}  // namespace corvane
