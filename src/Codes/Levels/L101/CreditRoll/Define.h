#pragma once
// The credits of the game, one unit a row, in the order the strip shows them.
#include <string>
#include <utility>
#include <vector>

namespace Codes::Levels::L101::CreditRoll {

// One unit of the credit roll: a role line over a name line.
class CreditUnit {
public:
    CreditUnit(std::string headerText, std::string bodyText, int gridLevel, int templateIndex = 0, float interval = -1.0f)
        : headerText_(std::move(headerText)), bodyText_(std::move(bodyText)), gridLevel_(gridLevel),
          templateIndex_(templateIndex), interval_(interval) {}

    const std::string& HeaderText() const { return headerText_; }
    const std::string& BodyText() const { return bodyText_; }
    int GridLevel() const { return gridLevel_; }
    int TemplateIndex() const { return templateIndex_; }
    // A negative interval takes the builder's default.
    float Interval() const { return interval_; }

private:
    std::string headerText_;
    std::string bodyText_;
    int gridLevel_;
    int templateIndex_;
    float interval_;
};

class Define {
public:
    Define() = delete;
    static const std::vector<CreditUnit>& CreditUnits();
};

}  // namespace Codes::Levels::L101::CreditRoll
