/*
 * Builds two event lists over the same stretch of time, one of focused windows and one of presence
 * at the keyboard, and returns them in the form the store loads. A single clock `t` moves from the
 * start to the end: each round fills a spell with window events, closes it with one "not-afk"
 * event and then adds an "afk" break during which no window is recorded. The lists therefore stay
 * in time order, without gaps or overlaps in the presence list. One seeded generator drives all
 * the choices, so their order in the code is part of the result.
 */
#include "working_day.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace awstandin {

namespace {

struct Window {
    const char* app;
    const char* title;
    int weight;  // how often it has the focus
};

// What the window watcher reports on a Linux desktop: the window class and the title.
const std::vector<Window>& windows()
{
    static const std::vector<Window> all{
        {"Code", "api_client.cpp - corvane-desktop - Visual Studio Code", 9},
        {"Code", "activity_sync.cpp - corvane-desktop - Visual Studio Code", 7},
        {"Code", "docker-compose.yml - infra-acme - Visual Studio Code", 3},
        {"firefox", "Ticket #142 · Stampante ufficio non stampa — Corvane Desk — Mozilla Firefox", 6},
        {"firefox", "Ticket #157 · VPN Borealis lenta — Corvane Desk — Mozilla Firefox", 4},
        {"firefox", "Qt 6.4 · QNetworkAccessManager Class — Mozilla Firefox", 3},
        {"firefox", "Grafana · srv-acme-01 — Mozilla Firefox", 2},
        {"thunderbird", "Posta in arrivo - assistenza@corvane.it - Mozilla Thunderbird", 5},
        {"thunderbird", "Re: Preventivo rinnovo licenze Borealis - Mozilla Thunderbird", 2},
        {"Slack", "Slack | #assistenza | Corvane", 4},
        {"Slack", "Slack | Anna Conti | Corvane", 2},
        {"gnome-terminal-server", "marco@workstation: ~/src/corvane-desktop", 5},
        {"gnome-terminal-server", "root@srv-cobalto-web: /var/log/nginx", 2},
        {"libreoffice-calc", "Ore_progetti_marzo.ods - LibreOffice Calc", 2},
        {"libreoffice-calc", "Preventivo_Acme_2024.ods - LibreOffice Calc", 1},
        {"org.remmina.Remmina", "srv-borealis-dc01 - Remmina", 2},
        {"Evince", "Contratto_manutenzione_Cobalto.pdf", 1},
        {"KeePassXC", "Corvane.kdbx - KeePassXC", 1},
    };
    return all;
}

constexpr Micros kMinute = 60'000'000;

Json event(Micros start, Micros length, Json data)
{
    Json e = Json::object();
    e["timestamp"] = formatTime(start);
    // The integer division drops what is below a millisecond: 1,234,567 microseconds become 1234
    // and then 1.234 seconds.
    e["duration"] = static_cast<double>(length / 1000) / 1000.0;  // milliseconds, like the watchers
    e["data"] = std::move(data);
    return e;
}

Json bucket(const char* type, const char* client, const std::string& host, Micros created)
{
    Json b = Json::object();
    b["type"] = type;
    b["client"] = client;
    b["hostname"] = host;
    b["created"] = formatTime(created);
    b["events"] = Json::array();
    return b;
}

}  // namespace

Json workingDay(const DayOptions& o)
{
    // The same seed and times give the same day again with the same standard library. Adding or
    // moving a draw changes everything after it.
    std::mt19937 random(o.seed);
    const auto between = [&random](Micros lo, Micros hi) { return std::uniform_int_distribution<Micros>(lo, hi)(random); };
    std::vector<int> weights;
    for (const Window& w : windows())
        weights.push_back(w.weight);
    // A window's chance in one draw is its weight over the sum of 61, so the first entry comes up
    // in 9 of 61 draws.
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());

    Json window = bucket("currentwindow", "aw-watcher-window", o.hostname, o.from);
    Json afk = bucket("afkstatus", "aw-watcher-afk", o.hostname, o.from);
    // 270 minutes after the start, which is 13:00 only if `from` is 08:30. Lunch is the first
    // break that begins at or after this moment, so it usually starts somewhat later.
    const Micros lunchStart = o.from + (13 * 60 - 8 * 60 - 30) * kMinute;  // the day starts 08:30
    bool lunchTaken = false;

    Micros t = o.from;
    while (t < o.to) {
        // A spell at the desk, then a short break (or lunch).
        const Micros spellEnd = std::min(o.to, t + between(25 * kMinute, 80 * kMinute));
        const Micros activeStart = t;
        // One past the last index, so the first pick of a spell never counts as a repeat.
        std::size_t last = windows().size();
        while (t < spellEnd) {
            std::size_t i = pick(random);
            // A repeat is drawn again just once, which makes the same window twice in a row rare
            // but still possible.
            if (i == last)
                i = pick(random);
            last = i;
            // Between 20 seconds and just under 12 minutes and 1 second, cut at the end of the
            // spell, so the last event can be much shorter.
            const Micros length = std::min(spellEnd - t, between(20'000'000, 12 * kMinute) + between(0, 999'000));
            Json data = Json::object();
            data["app"] = windows()[i].app;
            data["title"] = windows()[i].title;
            window["events"].push_back(event(t, length, std::move(data)));
            t += length;
        }
        // `t` now equals spellEnd, so this event covers exactly the window events of the spell.
        afk["events"].push_back(event(activeStart, t - activeStart, Json{{"status", "not-afk"}}));
        if (t >= o.to)
            break;
        const bool lunch = !lunchTaken && t >= lunchStart;
        lunchTaken = lunchTaken || lunch;
        // The break is cut at the end of the day too, so no event runs past `to`.
        const Micros away = std::min(o.to - t, lunch ? between(50 * kMinute, 70 * kMinute) : between(3 * kMinute, 15 * kMinute));
        afk["events"].push_back(event(t, away, Json{{"status", "afk"}}));
        t += away;
    }

    Json buckets = Json::object();
    buckets["aw-watcher-window_" + o.hostname] = std::move(window);
    buckets["aw-watcher-afk_" + o.hostname] = std::move(afk);
    return Json{{"buckets", std::move(buckets)}};
}

}  // namespace awstandin
