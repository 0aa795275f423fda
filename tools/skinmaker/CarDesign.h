#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

// One skin's car: a body style, its paint and a few extras. The eighteen shipped designs come from
// CarDesign::catalogue(), in the order of the skin table.
struct CarDesign {
    enum class Style { Sedan, Hatchback, Sports, Pickup, Van, Suv, Jeep, Buggy, Limo, Mini };
    enum Extra : unsigned {
        None = 0,
        Spoiler = 1,
        RoofSign = 2,   // a box on the roof in the accent colour (taxi sign, ice-cream cone)
        LightBar = 4,   // accent and accent2 side by side on the roof
        Stripe = 8,     // a racing stripe down the middle in the accent colour
        RoofRack = 16,
        SpareWheel = 32,
    };

    std::string name; // "Car01": the template, its folder and its icon are named after it
    Style style = Style::Sedan;
    glm::vec3 paint{1.0f};
    glm::vec3 accent{0.15f};
    glm::vec3 accent2{0.15f};
    unsigned extras = None;

    static std::vector<CarDesign> catalogue();
};
