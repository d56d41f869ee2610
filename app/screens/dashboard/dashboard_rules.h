#pragma once

#include "models/dashboard.h"

#include <QColor>
#include <QVariantList>

namespace corvane::dashboard {

// Wide (one row of four) above 700 units, narrow (two rows of two) at 700 and below.
inline bool isWide(double width)
{
    return width > 700;
}

// Each card as {label, value, icon (an Icons key), colour}.
QVariantList ticketCards(const DashboardData& d);
QVariantList businessCards(const DashboardData& d, bool wide, const QColor& primary, const QColor& primaryLight);
QVariantList dayCards(const DashboardData& d);

// Neutral below a week, red from 7 days on.
QColor oldestOpenColour(qint64 days);

// {id, title, chips: [{text, colour}]} in the server's order; chips HIGH, UNASSIGNED, STALE >7d.
QVariantList attentionRows(const DashboardData& d);
// {id, title, status (blanks for "_"), colour}.
QVariantList recentRows(const DashboardData& d);

}  // namespace corvane::dashboard
