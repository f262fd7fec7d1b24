// User and winner — the two records of the realtime database.
//
//   users/<account id>.json   User   {"Name", "EmailID", "CandiScore", "dpUrl"}
//   winners/<key>.json        winner {"Name", "EmailID", "position", "dates", "candies",
//   "winnerdp"}
//
// Written with their members in declaration order, named as the fields. Read by member name: a
// member that is missing, or of the wrong type, keeps the field's default, so a damaged record is
// read as far as it goes and never throws.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class User {
  public:
    std::string Name;
    std::string EmailID;
    int CandiScore = 0;
    std::string dpUrl;
    // Not a member of the record: whether the answer carried "dpUrl" at all (a record without it
    // leaves a board slot's picture as it was, while "" means "no picture").
    bool dpUrlPresent = false;

    User() = default;
    User(std::string name, std::string id, int score, std::string url)
        : Name(std::move(name)), EmailID(std::move(id)), CandiScore(score), dpUrl(std::move(url)) {}

    nlohmann::ordered_json ToJson() const;
    static User FromJson(const nlohmann::ordered_json& json);
    bool operator==(const User& o) const {
        return Name == o.Name && EmailID == o.EmailID && CandiScore == o.CandiScore &&
               dpUrl == o.dpUrl;
    }
};

class winner {
  public:
    std::string Name;
    std::string EmailID;
    int position = 0;
    std::string dates;
    std::string candies;
    std::string winnerdp;

    winner() = default;
    winner(std::string name, std::string id, int score, std::string datess, std::string candiess,
           std::string url)
        : Name(std::move(name)),
          EmailID(std::move(id)),
          position(score),
          dates(std::move(datess)),
          candies(std::move(candiess)),
          winnerdp(std::move(url)) {}

    nlohmann::ordered_json ToJson() const;
    static winner FromJson(const nlohmann::ordered_json& json);
    bool operator==(const winner&) const = default;
};
