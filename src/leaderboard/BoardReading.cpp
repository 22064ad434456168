#include "leaderboard/BoardReading.hpp"

#include <nlohmann/json.hpp>

namespace plv {

namespace {
using nlohmann::json;

std::string stringOf(const json &j, const char *key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int intOf(const json &j, const char *key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Names and times come from the network: bounded, so a hostile server cannot flood a label.
std::string bounded(std::string s, size_t most) {
  if (s.size() > most)
    s.resize(most);
  return s;
}

std::vector<BoardEntry> entriesOf(const json &list, bool markYou) {
  std::vector<BoardEntry> out;
  if (!list.is_array())
    return out;
  for (const json &e : list) {
    if (!e.is_object() || out.size() >= 100)
      continue;
    BoardEntry b;
    b.rank = intOf(e, "rank");
    b.name = bounded(stringOf(e, "name"), 40);
    b.time = bounded(stringOf(e, "time"), 12);
    b.you = markYou && e.value("you", false);
    if (b.rank > 0)
      out.push_back(std::move(b));
  }
  return out;
}
} // namespace

BoardReading BoardReading::fromReply(const HttpReply &reply) {
  BoardReading r;
  if (reply.status == 0) {
    r.outcome = Outcome::Offline;
    return r;
  }
  json j = json::parse(reply.body, nullptr, false);
  if (reply.status == 404) {
    r.outcome = Outcome::NoBoard;
    return r;
  }
  if (reply.status != 200 || !j.is_object() || !j.contains("entries")) {
    r.outcome = Outcome::Refused;
    r.reason = j.is_object() ? stringOf(j, "error") : std::string();
    return r;
  }
  r.outcome = Outcome::Shown;
  r.day = bounded(stringOf(j, "day"), 10);
  r.size = intOf(j, "size");
  r.entries = entriesOf(j["entries"], false);
  if (auto you = j.find("you"); you != j.end() && you->is_object()) {
    r.rank = intOf(*you, "rank");
    r.time = bounded(stringOf(*you, "time"), 12);
    r.neighbours = entriesOf(you->value("neighbours", json::array()), true);
  }
  // The top list holds no player ids: the player's row there is the one of their rank and
  // time (of several equal times, the one of their name among the neighbours).
  std::string myName;
  for (const BoardEntry &n : r.neighbours)
    if (n.you)
      myName = n.name;
  for (BoardEntry &e : r.entries)
    if (r.rank > 0 && e.rank == r.rank && e.time == r.time && e.name == myName) {
      e.you = true;
      break;
    }
  return r;
}

std::vector<BoardEntry> BoardReading::rowsToShow(size_t rows) const {
  bool inTop = rank == 0;
  for (size_t i = 0; i < entries.size() && i < rows; ++i)
    inTop = inTop || entries[i].you;
  if (inTop || neighbours.empty() || rows < neighbours.size() + 2) {
    std::vector<BoardEntry> out(
        entries.begin(), entries.begin() + static_cast<long>(std::min(rows, entries.size())));
    return out;
  }
  // The top, then a gap, then the player's neighbours: the list ends on them.
  size_t top = rows - neighbours.size() - 1;
  std::vector<BoardEntry> out(entries.begin(),
                              entries.begin() + static_cast<long>(std::min(top, entries.size())));
  // Neighbours that are already in the top stay once.
  int lastShown = out.empty() ? 0 : out.back().rank;
  bool gap = false;
  for (const BoardEntry &n : neighbours) {
    if (n.rank <= lastShown && !n.you)
      continue;
    if (!gap) {
      out.push_back(BoardEntry{});
      gap = true;
    }
    out.push_back(n);
  }
  return out;
}

} // namespace plv
