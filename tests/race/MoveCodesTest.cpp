/*
 * Sends move messages through the race manager by sender name and checks which move the named
 * runner makes. A code is an ASCII digit from '1' to '4' in the message's first byte, so the
 * character '1' means a left turn while the plain value 1 means nothing. RecordingRunner lists the
 * moves called on it, which lets a test see wrong and extra moves as well as missing ones.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "RaceTestSupport.h"

namespace {

using racetest::RaceFixture;
using racetest::RecordingRunner;

struct MoveCase {
    std::uint8_t byte;
    std::vector<std::string> expected;
};

class MoveCodes : public RaceFixture {};

TEST_F(MoveCodes, EachDigitReachesItsOwnMoveAndOthersNothing) {
    const std::vector<MoveCase> cases = {
        {'1', {"LeftTurn"}},
        {'2', {"RightTurn"}},
        {'3', {"Jump"}},
        {'4', {"Roll"}},
        {'0', {}},
        {'5', {}},
        {1, {}},
        {'a', {}},
    };
    auto& manager = makeManager();
    auto& runner = makeRunner(manager, "racer");
    for (const auto& c : cases) {
        // The list grows with every move, so it is emptied to show this case alone.
        runner.moves.clear();
        const std::vector<std::uint8_t> message{c.byte};
        manager.controllOpponents("racer", message);
        EXPECT_EQ(runner.moves, c.expected) << "code byte " << int(c.byte);
    }
}

TEST_F(MoveCodes, OnlyTheFirstByteCounts) {
    auto& manager = makeManager();
    auto& runner = makeRunner(manager, "racer");
    const std::vector<std::uint8_t> message{'2', '1', '1'};
    manager.controllOpponents("racer", message);
    EXPECT_EQ(runner.moves, std::vector<std::string>{"RightTurn"});
}

TEST_F(MoveCodes, IgnoresEmptyMessagesUnknownSendersAndDestroyedRunners) {
    auto& manager = makeManager();
    auto& runner = makeRunner(manager, "racer");
    auto& gone = makeRunner(manager, "gone");
    engine::Destroy(&gone.gameObject());
    eng.RunFrame(1.f / 60.f);  // destruction takes effect at the end of the frame

    manager.controllOpponents("racer", {});
    manager.controllOpponents("stranger", std::vector<std::uint8_t>{'3'});
    manager.controllOpponents("gone", std::vector<std::uint8_t>{'3'});  // must not crash
    EXPECT_TRUE(runner.moves.empty());
}

TEST_F(MoveCodes, CodeBytesAndDigitValuesRoundTrip) {
    using Code = BasePlayerForMulti::MoveCode;
    for (Code code : {Code::LeftTurn, Code::RightTurn, Code::Jump, Code::Roll}) {
        const std::uint8_t byte = BasePlayerForMulti::ToByte(code);
        EXPECT_EQ(BasePlayerForMulti::MoveCodeFromByte(byte), code);
        // ToByte gives the character and DigitValue the number: for RightTurn '2' and 2.
        EXPECT_EQ(BasePlayerForMulti::DigitValue(code), byte - '0');
    }
    EXPECT_EQ(BasePlayerForMulti::DigitValue(Code::RightTurn), 2);
}

TEST_F(MoveCodes, BaseRunnerMovesDoNothing) {
    auto* obj = engine::GameObject::Create("Plain");
    auto* base = obj->AddComponent<BasePlayerForMulti>();
    // The result tells whether the code is known, not whether anything moved: '2' is accepted, yet
    // the lane stays at 1.
    EXPECT_TRUE(base->ApplyMoveMessage(std::vector<std::uint8_t>{'2'}));
    EXPECT_FALSE(base->ApplyMoveMessage(std::vector<std::uint8_t>{'9'}));
    EXPECT_EQ(base->currentIndex, 1);
}

}  // namespace
