/*
 * Builds a car as a set of named parts, each with its own mesh, material and colour. The style
 * first selects a Shape of proportions, from which the constructor derives half sizes and roof
 * positions, then adds body, cabin, wheels, lights and the extras the design asks for. Parts are
 * looked up by name, so separate features can add geometry to the same one. Side profiles are
 * given as (z, y) points and stretched across x, while boxes take opposite corners in (x, y, z).
 */
#include "CarModel.h"

namespace {

// Fixed colours, the same for every car; only the body and the accents take theirs from the
// design.
const glm::vec3 kTrim{0.20f, 0.20f, 0.22f}, kGlass{0.38f, 0.55f, 0.68f}, kTyre{0.12f, 0.12f, 0.13f},
    kHub{0.78f, 0.80f, 0.83f}, kHeadlight{1.00f, 0.96f, 0.78f}, kTaillight{0.90f, 0.16f, 0.14f};

glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }

} // namespace

// Measurements in car units (about 2 long), z forward, y up.
struct CarModel::Shape {
    float length = 2.0f, width = 0.95f;
    float clearance = 0.14f, bodyTop = 0.50f;
    bool cabin = true;
    // The cabin's ends are measured where it meets the body, and the slopes pull the roof in from
    // there. For the defaults the roof runs from -0.55 + 0.22 = -0.33 to 0.35 - 0.28 = 0.07. The
    // slopes together must stay shorter than the cabin, or the roof corners would cross.
    float cabinBack = -0.55f, cabinFront = 0.35f, cabinHeight = 0.32f;
    float slopeBack = 0.22f, slopeFront = 0.28f;
    float wheelRadius = 0.20f, wheelZ = 0.62f;
    bool bed = false; // open load bed behind the cabin
    int pillars = 1;  // paint bars splitting the side windows

    // Each style changes only what differs from the defaults, which are the sedan. Editing a
    // default therefore also alters every style that does not set that field.
    static Shape of(CarDesign::Style style) {
        using S = CarDesign::Style;
        Shape s;
        switch (style) {
        case S::Sedan: break;
        case S::Hatchback:
            s.length = 1.75f; s.cabinBack = -0.80f; s.cabinFront = 0.22f; s.cabinHeight = 0.36f;
            s.slopeBack = 0.08f; s.slopeFront = 0.30f; s.wheelZ = 0.56f;
            break;
        case S::Sports:
            s.width = 1.0f; s.clearance = 0.10f; s.bodyTop = 0.38f; s.cabinBack = -0.50f; s.cabinFront = 0.22f;
            s.cabinHeight = 0.24f; s.slopeBack = 0.30f; s.slopeFront = 0.30f; s.wheelRadius = 0.19f; s.pillars = 0;
            break;
        case S::Pickup:
            s.length = 2.15f; s.clearance = 0.20f; s.bodyTop = 0.56f; s.cabinBack = -0.12f; s.cabinFront = 0.45f;
            s.cabinHeight = 0.36f; s.slopeBack = 0.04f; s.slopeFront = 0.16f; s.wheelRadius = 0.23f;
            s.wheelZ = 0.66f; s.bed = true; s.pillars = 0;
            break;
        case S::Van:
            s.length = 2.0f; s.clearance = 0.15f; s.bodyTop = 0.45f; s.cabinBack = -0.96f; s.cabinFront = 0.58f;
            s.cabinHeight = 0.56f; s.slopeBack = 0.03f; s.slopeFront = 0.30f; s.wheelZ = 0.64f; s.pillars = 2;
            break;
        case S::Suv:
            s.length = 2.1f; s.clearance = 0.20f; s.bodyTop = 0.56f; s.cabinBack = -0.92f; s.cabinFront = 0.30f;
            s.cabinHeight = 0.38f; s.slopeBack = 0.06f; s.slopeFront = 0.26f; s.wheelRadius = 0.23f; s.wheelZ = 0.66f;
            s.pillars = 2;
            break;
        case S::Jeep:
            s.length = 1.8f; s.clearance = 0.24f; s.bodyTop = 0.58f; s.cabinBack = -0.78f; s.cabinFront = 0.12f;
            s.cabinHeight = 0.38f; s.slopeBack = 0.03f; s.slopeFront = 0.10f; s.wheelRadius = 0.25f; s.wheelZ = 0.58f;
            break;
        case S::Buggy:
            // Without a cabin the cabin measurements keep their defaults and roofY is an empty
            // height, so extras placed on the roof need another style.
            s.length = 1.6f; s.width = 0.9f; s.clearance = 0.22f; s.bodyTop = 0.40f; s.cabin = false;
            s.wheelRadius = 0.27f; s.wheelZ = 0.55f;
            break;
        case S::Limo:
            s.length = 2.7f; s.cabinBack = -0.95f; s.cabinFront = 0.50f; s.wheelZ = 0.92f; s.pillars = 2;
            break;
        case S::Mini:
            s.length = 1.45f; s.width = 0.88f; s.bodyTop = 0.47f; s.cabinBack = -0.66f; s.cabinFront = 0.18f;
            s.cabinHeight = 0.38f; s.slopeBack = 0.06f; s.slopeFront = 0.22f; s.wheelRadius = 0.18f; s.wheelZ = 0.46f;
            break;
        }
        return s;
    }
};

// Finds or creates a part. When the name exists, the material, shared flag and colour passed in
// are ignored, so the first call decides them. The callers here pass shared as true for fixed
// colours and false for those of the design.
CarModel::Part& CarModel::part(const std::string& name, const std::string& material, bool shared, glm::vec3 color) {
    for (Part& p : m_parts)
        if (p.name == name) return p;
    m_parts.push_back({name, material, shared, color, {}});
    return m_parts.back();
}

CarModel::CarModel(const CarDesign& d) {
    const Shape s = Shape::of(d.style);
    m_length = s.length;
    m_width = s.width;
    // L and W are half sizes because the car is centred on x = 0 and z = 0: a sedan spans -1 to 1
    // in z.
    const float L = s.length * 0.5f, W = s.width * 0.5f, c = s.clearance, top = s.bodyTop;

    Part& body = part("Body", "Paint", false, d.paint);
    // Bevelled slab: along the bottom to the front, up the nose, back along the hood, down the tail.
    body.mesh.addPrism({{-L + 0.06f, c}, {L - 0.06f, c}, {L, c + 0.07f}, {L, top - 0.08f}, {L - 0.10f, top},
                        {-L + 0.08f, top}, {-L, top - 0.06f}, {-L, c + 0.07f}},
                       -W, W);

    Part& trim = part("Trim", "Trim", true, kTrim);
    // The bumpers overlap the body by 0.03 and stick out 0.04 beyond each end.
    trim.mesh.addBox({-W + 0.02f, c + 0.01f, L - 0.03f}, {W - 0.02f, c + 0.11f, L + 0.04f});
    trim.mesh.addBox({-W + 0.02f, c + 0.01f, -L - 0.04f}, {W - 0.02f, c + 0.11f, -L + 0.03f});

    const float roofY = top + s.cabinHeight;
    const float roofBack = s.cabinBack + s.slopeBack, roofFront = s.cabinFront - s.slopeFront;
    const float cabinW = W - 0.07f;
    if (s.cabin) {
        // The order is rear base, front base, roof front, roof rear, which is counter-clockwise in
        // (z, y). The indices used for the windows below depend on it.
        const std::vector<glm::vec2> outline{{s.cabinBack, top}, {s.cabinFront, top}, {roofFront, roofY}, {roofBack, roofY}};
        body.mesh.addPrism(outline, -cabinW, cabinW);

        Part& glass = part("Glass", "Glass", true, kGlass);
        // Side windows: the cabin outline drawn in a little, standing just proud of each side.
        glm::vec2 centre(0.0f);
        // A quarter of each of the four corners adds up to their average.
        for (glm::vec2 p : outline) centre += p * 0.25f;
        std::vector<glm::vec2> side;
        for (glm::vec2 p : outline) side.push_back(lerp(centre, p, 0.78f));
        // Scaling toward the centre would leave the sill at a height that varies with the cabin,
        // so both lower corners are set to 0.05 above the body.
        side[0].y = side[1].y = top + 0.05f;
        // One prism passes through the whole cabin, and its two ends form the left and right
        // windows.
        glass.mesh.addPrism(side, -cabinW - 0.012f, cabinW + 0.012f);
        // Windscreen and rear window: thin slabs on the two slopes.
        auto pane = [&](glm::vec2 a, glm::vec2 b) {
            glm::vec2 e = glm::normalize(b - a), n(e.y, -e.x); // outward for a counter-clockwise outline
            // Leaves 12 percent of the slope free at both ends, so painted body frames the glass.
            glm::vec2 p0 = lerp(a, b, 0.12f), p1 = lerp(a, b, 0.88f);
            glass.mesh.addPrism({p0, p0 + n * 0.012f, p1 + n * 0.012f, p1}, -cabinW + 0.07f, cabinW - 0.07f);
        };
        pane(outline[1], outline[2]);
        // Runs from roof to base, following the outline; swapping the points would turn the normal
        // into the cabin.
        pane(outline[3], outline[0]);
        // Pillars between the side windows.
        for (int i = 1; i <= s.pillars; ++i) {
            // Spaces the pillars evenly along the roof: one sits at 1/2, two at 1/3 and 2/3. For
            // the sedan that is z = -0.13.
            float t = static_cast<float>(i) / static_cast<float>(s.pillars + 1);
            float z = roofBack + (roofFront - roofBack) * t;
            // Standing out 0.02 against the glass's 0.012, the pillar covers the window and
            // divides it.
            body.mesh.addBox({-cabinW - 0.02f, top, z - 0.035f}, {cabinW + 0.02f, roofY - 0.01f, z + 0.035f});
        }
    }

    if (s.bed) {
        // The walls start slightly below the body top so no seam shows. There is no front wall, as
        // the cabin closes that side.
        const float wallTop = top + 0.15f, back = -L, front = s.cabinBack - 0.02f;
        body.mesh.addBox({-W, top - 0.01f, back}, {-W + 0.06f, wallTop, front});
        body.mesh.addBox({W - 0.06f, top - 0.01f, back}, {W, wallTop, front});
        body.mesh.addBox({-W + 0.06f, top - 0.01f, back}, {W - 0.06f, wallTop, back + 0.06f});
    }

    Part& tyres = part("Tyres", "Tyre", true, kTyre);
    Part& hubs = part("Hubs", "Hub", true, kHub);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The centre is one radius up, so the tyres touch the ground at y = 0.
            glm::vec3 at(sx * (W - 0.05f), s.wheelRadius, sz * s.wheelZ);
            tyres.mesh.addCylinderX(at, s.wheelRadius, 0.11f, 12);
            // The hub's width of 0.115 against the tyre's 0.11 keeps its face from being hidden in
            // the tyre.
            hubs.mesh.addCylinderX(at, s.wheelRadius * 0.55f, 0.115f, 8);
        }

    Part& head = part("Headlights", "Headlight", true, kHeadlight);
    Part& tail = part("Taillights", "Taillight", true, kTaillight);
    for (float sx : {-1.0f, 1.0f}) {
        float x0 = sx * (W - 0.26f), x1 = sx * (W - 0.07f);
        // Mirroring reverses the two x values on the left: a sedan gives -0.215 and -0.405.
        // Sorting them keeps lo below hi. The z values are not used.
        glm::vec3 lo(std::min(x0, x1), top - 0.15f, 0.0f), hi(std::max(x0, x1), top - 0.07f, 0.0f);
        head.mesh.addBox({lo.x, lo.y, L - 0.015f}, {hi.x, hi.y, L + 0.015f});
        tail.mesh.addBox({lo.x, lo.y, -L - 0.015f}, {hi.x, hi.y, -L + 0.015f});
    }

    const float roofMid = (roofBack + roofFront) * 0.5f;
    if (d.extras & CarDesign::Spoiler) {
        // Spoiler, roof sign, stripe, rack and roll cage all share this part, so a car with both
        // spoiler and stripe gets one accent mesh.
        Part& a = part("Accent", "Accent", false, d.accent);
        for (float sx : {-1.0f, 1.0f})
            a.mesh.addBox({sx * 0.30f - 0.03f, top, -L + 0.10f}, {sx * 0.30f + 0.03f, top + 0.14f, -L + 0.16f});
        a.mesh.addBox({-W + 0.03f, top + 0.14f, -L + 0.02f}, {W - 0.03f, top + 0.18f, -L + 0.24f});
    }
    if (d.extras & CarDesign::RoofSign) {
        Part& a = part("Accent", "Accent", false, d.accent);
        a.mesh.addPrism({{roofMid - 0.13f, roofY}, {roofMid + 0.13f, roofY}, {roofMid + 0.09f, roofY + 0.12f},
                         {roofMid - 0.09f, roofY + 0.12f}},
                        -0.2f, 0.2f);
    }
    if (d.extras & CarDesign::LightBar) {
        Part& a = part("Accent", "Accent", false, d.accent);
        Part& b = part("Accent2", "Accent2", false, d.accent2);
        a.mesh.addBox({-0.30f, roofY, roofMid - 0.06f}, {-0.01f, roofY + 0.08f, roofMid + 0.06f});
        b.mesh.addBox({0.01f, roofY, roofMid - 0.06f}, {0.30f, roofY + 0.08f, roofMid + 0.06f});
    }
    if (d.extras & CarDesign::Stripe) {
        Part& a = part("Accent", "Accent", false, d.accent);
        // The small lift keeps the stripe's upper face off the paint's plane, where the two would
        // flicker.
        const float sw = 0.08f, lift = 0.006f;
        a.mesh.addBox({-sw, top, s.cabinFront}, {sw, top + lift, L - 0.10f});
        if (s.cabin) a.mesh.addBox({-sw, roofY, roofBack}, {sw, roofY + lift, roofFront});
        // Behind the cabin the stripe covers the rear deck; with no cabin it continues to the
        // front.
        a.mesh.addBox({-sw, top, -L + 0.08f}, {sw, top + lift, s.cabin ? s.cabinBack : L - 0.10f});
    }
    if (d.extras & CarDesign::RoofRack) {
        Part& a = part("Accent", "Accent", false, d.accent);
        for (float sx : {-1.0f, 1.0f})
            a.mesh.addBox({sx * (cabinW - 0.06f) - 0.025f, roofY, roofBack + 0.03f},
                          {sx * (cabinW - 0.06f) + 0.025f, roofY + 0.05f, roofFront - 0.03f});
        // The crossbars rest on the rails at a quarter and three quarters of the roof. On the SUV,
        // whose roof runs from -0.86 to 0.04, they are at -0.635 and -0.185.
        for (float t : {0.25f, 0.75f}) {
            float z = roofBack + (roofFront - roofBack) * t;
            a.mesh.addBox({-cabinW + 0.03f, roofY + 0.05f, z - 0.02f}, {cabinW - 0.03f, roofY + 0.08f, z + 0.02f});
        }
    }
    if (d.extras & CarDesign::SpareWheel) {
        // The spare hangs behind the tail with its axis along z, and joins the existing tyre and
        // hub meshes. For the jeep its centre is at y = 0.53 and z = -0.98.
        glm::vec3 at(0.0f, (c + top) * 0.5f + 0.12f, -L - 0.08f);
        tyres.mesh.addCylinderZ(at, s.wheelRadius * 0.9f, 0.07f, 12);
        hubs.mesh.addCylinderZ(at, s.wheelRadius * 0.5f, 0.075f, 8);
    }
    if (d.style == CarDesign::Style::Buggy) {
        // Open top: two seats and a roll cage.
        Part& cage = part("Accent", "Accent", false, d.accent);
        // This returns the trim part that already holds the bumpers, so the seats share its mesh
        // and colour.
        Part& seats = part("Trim", "Trim", true, kTrim);
        for (float sx : {-1.0f, 1.0f}) {
            seats.mesh.addBox({sx * 0.2f - 0.13f, top, -0.25f}, {sx * 0.2f + 0.13f, top + 0.08f, 0.05f});
            seats.mesh.addBox({sx * 0.2f - 0.13f, top, -0.30f}, {sx * 0.2f + 0.13f, top + 0.32f, -0.22f});
        }
        // r is half a bar's thickness. Posts reach cy and the top bars fill the last 2r below it,
        // so the joints overlap without rising above the frame.
        const float cy = top + 0.42f, r = 0.025f, cx = W - 0.08f;
        for (float z : {-0.38f, 0.18f}) {
            for (float sx : {-1.0f, 1.0f}) cage.mesh.addBox({sx * cx - r, top, z - r}, {sx * cx + r, cy, z + r});
            cage.mesh.addBox({-cx - r, cy - 2 * r, z - r}, {cx + r, cy, z + r});
        }
        for (float sx : {-1.0f, 1.0f}) cage.mesh.addBox({sx * cx - r, cy - 2 * r, -0.38f}, {sx * cx + r, cy, 0.18f});
    }
}
