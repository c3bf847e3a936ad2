/*
 * Checks the meshes made by buildPersonMesh and the PersonBody skeleton that carries them. One
 * test sweeps many looks at both levels of detail for well-formed arrays, weights and triangle
 * counts. Others check that triangles face outwards, and that a bent elbow and knee keep their
 * thickness when the vertices are skinned here on the CPU. Mesh and body are built separately, so
 * a test must make both from the same PersonLook for their positions to agree. The last test holds
 * the skeleton to the bone order that the skinning helper relies on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/person/person_body.hpp"
#include "content/art/person/person_mesh.hpp"
#include "content/art/person/person_wardrobe.hpp"
#include "engine/anim/pose.hpp"

using namespace engine;
using namespace content;

namespace {

/// Looks the wardrobe draws, every dress with each hair and headwear it can have, and the
/// extremes of build.
std::vector<PersonLook> manyLooks() {
    std::vector<PersonLook> out;
    Random r(2024);
    auto wardrobe = personWardrobe();
    // Draws alone are not enough: the wardrobe never gives out the police uniform, and rare
    // combinations could be missed. The loops below add 6 dresses x 3 hairstyles x 2 headwears x 2
    // details = 72 looks, then 4 extremes of build, 376 in all.
    for (int i = 0; i < 300; ++i) out.push_back(lookFrom(wardrobe->draw(r)));
    const HairStyle men[] = {HairStyle::Short, HairStyle::Side, HairStyle::Balding};
    const HairStyle women[] = {HairStyle::Bun, HairStyle::Braid, HairStyle::Loose};
    for (Dress d : {Dress::ShirtTrousers, Dress::Lungi, Dress::Panjabi, Dress::Sari, Dress::SalwarKameez,
                    Dress::PoliceUniform}) {
        const bool woman = d == Dress::Sari || d == Dress::SalwarKameez;
        // The headwear tried beside a bare head. For a salwar kameez it is None as well, so those
        // looks occur twice.
        const Headwear hat = d == Dress::Sari            ? Headwear::Veil
                             : d == Dress::PoliceUniform ? Headwear::PoliceCap
                             : woman                     ? Headwear::None
                                                         : Headwear::Cap;
        for (HairStyle h : woman ? women : men)
            for (Headwear w : {Headwear::None, hat})
                for (std::uint32_t detail : {0u, 3u}) {
                    PersonLook l;
                    l.dress = d;
                    l.hair = h;
                    l.headwear = w;
                    l.body = woman ? BodyKind::Woman : BodyKind::Man;
                    l.facialHair = woman ? FacialHair::None : FacialHair::Beard;
                    // Tied to detail, so that the two values of detail cover both ways of wearing
                    // the shirt without doubling the number of looks.
                    l.untucked = detail != 0;
                    l.detail = detail;  // vest or shirt, parting side
                    out.push_back(l);
                }
    }
    for (float h : {1.45f, 1.85f})
        for (float w : {0.0f, 1.0f}) {
            // The four corners of height and weight, with everything else at its default.
            PersonLook l;
            l.height = h;
            l.weight = w;
            out.push_back(l);
        }
    return out;
}

/// Skin matrices for a pose of the body's skeleton (rest when the pose is empty).
std::vector<Mat4> skinFor(const PersonBody& body, const HumanPose& pose) {
    const Skeleton sk = body.skeleton();
    std::vector<Mat4> world(sk.bones.size());
    // A single pass is enough only because a parent comes before its children, so its world matrix
    // is ready when a child needs it. The bone's index also picks its rotation from the pose, so
    // the skeleton must follow the order of HumanBone.
    for (std::size_t i = 0; i < sk.bones.size(); ++i) {
        const auto& b = sk.bones[i];
        const Mat4 local = trs(b.localPosition, euler(pose[humanBone(static_cast<int>(i))]), Vec3(1));
        world[i] = b.parent >= 0 ? world[static_cast<std::size_t>(b.parent)] * local : local;
    }
    const auto inv = sk.inverseBindPoses();
    // The inverse bind matrix takes a vertex from the rest body into the bone's space, and the
    // posed matrix brings it back out. For an empty pose the two cancel and the mesh stays as
    // built.
    for (std::size_t i = 0; i < world.size(); ++i) world[i] = world[i] * inv[i];
    return world;
}

// Linear blend skinning: each of the four bones moves the vertex in full, and the results are
// mixed by weight. The weights sum to 1, so the fourth component stays 1 and no division is
// needed.
Vec3 skinned(const Mesh& m, const std::vector<Mat4>& skin, std::size_t v) {
    Vec4 p(0);
    for (int k = 0; k < 4; ++k)
        p += skin[m.boneIndices[v][k]] * Vec4(m.positions[v], 1) * m.boneWeights[v][k];
    return Vec3(p);
}

// Clamping t keeps the nearest point on the segment: past b it becomes 1 and the distance is that
// to b. The ends must differ, or the division is by zero.
float distanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float t = clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return glm::length(p - (a + ab * t));
}

}  // namespace

TEST(PersonMesh, EveryLookIsAValidSkinnedMeshWithinItsBudget) {
    for (const PersonLook& look : manyLooks()) {
        for (Detail d : {Detail::Near, Detail::Far}) {
            const Mesh m = buildPersonMesh(look, d);
            const std::size_t n = m.vertexCount();
            // These sizes are asserted, not just expected, because the loops below read every
            // array up to n.
            ASSERT_GT(n, 0u);
            ASSERT_EQ(m.normals.size(), n);
            ASSERT_EQ(m.colors.size(), n);
            ASSERT_EQ(m.uvs.size(), n);
            ASSERT_EQ(m.boneIndices.size(), n);
            ASSERT_EQ(m.boneWeights.size(), n);
            ASSERT_EQ(m.indices.size() % 3, 0u);
            for (std::uint32_t i : m.indices) ASSERT_LT(i, n);
            for (std::size_t v = 0; v < n; ++v) {
                const Vec4 w = m.boneWeights[v];
                ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << "vertex " << v;
                for (int k = 0; k < 4; ++k) {
                    ASSERT_GE(w[k], 0.0f);
                    // The index picks a skin matrix, so it must name a real bone even in a slot
                    // whose weight is 0.
                    ASSERT_LT(m.boneIndices[v][k], kHumanBoneCount);
                }
                ASSERT_TRUE(isFinite(m.positions[v]));
                ASSERT_NEAR(glm::length(m.normals[v]), 1.0f, 1e-3f) << "vertex " << v;
            }
            const std::size_t tris = m.triangleCount();
            if (d == Detail::Near) {
                EXPECT_GE(tris, 2000u);
                EXPECT_LE(tris, 4000u);
            } else {
                EXPECT_GE(tris, 250u);
                EXPECT_LE(tris, 650u);
            }
            const Bounds b = m.bounds();
            EXPECT_NEAR(b.min.y, 0.0f, 0.02f);
            // Hair and headwear may rise above the nominal height: a person of 1.65 m may differ
            // by about 11.5 cm.
            EXPECT_NEAR(b.max.y, look.height, look.height * 0.07f);
        }
    }
}

TEST(PersonMesh, TrianglesFaceAwayFromTheirBones) {
    // A part built inside out would show its inside: each triangle must face away from the bone
    // that carries it (the undersides of sashes face the body, and they alone may).
    for (Dress d : {Dress::ShirtTrousers, Dress::Lungi, Dress::Sari, Dress::PoliceUniform}) {
        PersonLook look;
        look.dress = d;
        look.body = d == Dress::Sari ? BodyKind::Woman : BodyKind::Man;
        look.hair = d == Dress::Sari ? HairStyle::Bun : HairStyle::Side;
        look.headwear = d == Dress::PoliceUniform ? Headwear::PoliceCap : Headwear::None;
        const Mesh m = buildPersonMesh(look, Detail::Near);
        const PersonBody body = PersonBody::measure(look);
        // Each bone's segment: from its joint to its child's, or on past the end for the last ones.
        auto segmentOf = [&](HumanBone b) -> std::pair<Vec3, Vec3> {
            const Vec3 p = body.at(b);
            // The end bones have no child to point to, so they get a made-up length: the head goes
            // up, the hand carries on in the line of the forearm, and the toes go forward along
            // +z.
            switch (b) {
                case HumanBone::Head:
                    return {p, p + Vec3(0, 0.2f, 0)};
                case HumanBone::LeftHand:
                case HumanBone::RightHand:
                    return {p, p + glm::normalize(p - body.at(*humanParent(b))) * 0.15f};
                case HumanBone::LeftToes:
                case HumanBone::RightToes:
                    return {p, p + Vec3(0, 0, 0.06f)};
                default:
                    break;
            }
            // Shoulders and upper legs are passed over so that a bone they branch from runs along
            // the spine instead. Otherwise the order of the bones could send the segment of the
            // hips out towards one leg.
            for (int i = 0; i < kHumanBoneCount; ++i)
                if (humanParent(humanBone(i)) == b && humanBone(i) != HumanBone::LeftShoulder &&
                    humanBone(i) != HumanBone::RightShoulder && humanBone(i) != HumanBone::LeftUpperLeg &&
                    humanBone(i) != HumanBone::RightUpperLeg)
                    return {p, body.at(humanBone(i))};
            return {p, p};
        };
        int outward = 0, total = 0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const std::uint32_t i0 = m.indices[t];
            const Vec3 a = m.positions[i0], b = m.positions[m.indices[t + 1]],
                       c = m.positions[m.indices[t + 2]];
            // The winding of the triangle decides which way this points, and its length is twice
            // the area.
            const Vec3 n = glm::cross(b - a, c - a);
            // A triangle without area faces no way, so it counts neither as outward nor in the
            // total.
            if (glm::length(n) < 1e-10f) continue;
            const Vec3 centre = (a + b + c) / 3.0f;
            // The strongest bone of the first vertex stands for the whole triangle.
            int strongest = 0;
            for (int k = 1; k < 4; ++k)
                if (m.boneWeights[i0][k] > m.boneWeights[i0][strongest]) strongest = k;
            const HumanBone bone = humanBone(m.boneIndices[i0][strongest]);
            Vec3 away{0};
            float best = 1e9f;
            // Near a joint, a triangle carried by one bone can lie beside the segment of its
            // parent. Both are tried and the nearer one gives the direction that counts as
            // outward.
            std::vector<HumanBone> candidates{bone};
            if (auto parent = humanParent(bone)) candidates.push_back(*parent);
            for (HumanBone cb : candidates) {
                const auto [p, q] = segmentOf(cb);
                const Vec3 pq = q - p;
                // A bone reduced to a point has no direction to project on, so u stays 0 and the
                // division by zero is avoided.
                const float u =
                    glm::dot(pq, pq) > 0 ? clamp01(glm::dot(centre - p, pq) / glm::dot(pq, pq)) : 0.0f;
                const Vec3 v = centre - (p + pq * u);
                if (glm::length(v) < best) {
                    best = glm::length(v);
                    away = v;
                }
            }
            ++total;
            outward += glm::dot(n, away) > 0 ? 1 : 0;
        }
        // A few triangles may face inwards, as the undersides of sashes do: of 2000, fewer than
        // 120.
        EXPECT_GT(static_cast<float>(outward) / total, 0.94f) << static_cast<int>(d);
    }
}

TEST(PersonMesh, JointsBlendSoBentLimbsKeepTheirVolume) {
    PersonLook look;
    look.dress = Dress::ShirtTrousers;
    look.longSleeves = true;
    const Mesh m = buildPersonMesh(look, Detail::Near);
    const PersonBody body = PersonBody::measure(look);
    struct Joint {
        HumanBone upper, lower, end;
        HumanPose bend;
    };
    HumanPose elbow, knee;
    // Each pose bends a single joint, so whatever changes near it comes from that bend alone.
    elbow.elbow(Side::Left, 100);
    knee.knee(Side::Left, 80);
    for (const Joint& j :
         {Joint{HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, elbow},
          Joint{HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, knee}}) {
        const int u = boneIndex(j.upper), l = boneIndex(j.lower);
        const Vec3 joint = body.at(j.lower);
        const auto bent = skinFor(body, j.bend);
        // The bent limb's joint position and its two bones after bending.
        const Vec3 jointBent = Vec3(bent[static_cast<std::size_t>(l)] * Vec4(joint, 1));
        const Vec3 upperBent = Vec3(bent[static_cast<std::size_t>(u)] * Vec4(body.at(j.upper), 1));
        const Vec3 endBent = Vec3(bent[static_cast<std::size_t>(l)] * Vec4(body.at(j.end), 1));
        int blended = 0, near = 0;
        float worst = 1;
        for (std::size_t v = 0; v < m.vertexCount(); ++v) {
            const Vec4 w = m.boneWeights[v];
            // A vertex lists up to four bones in no assumed order, so the weight of one bone is
            // summed over all the slots that name it.
            auto weightOf = [&](int bone) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += m.boneIndices[v][k] == bone ? w[k] : 0;
                return s;
            };
            const float wu = weightOf(u), wl = weightOf(l);
            // Leaves out vertices that other bones also pull, such as those of the trunk. The next
            // check keeps only what lies within 9 cm of the joint.
            if (wu + wl < 0.9f) continue;  // not this limb
            if (glm::length(m.positions[v] - joint) > 0.09f) continue;
            ++near;
            if (wu > 0.05f && wl > 0.05f) ++blended;
            // Volume: distance from the bent bone axis, against the distance from the rest axis.
            const float before = std::min(distanceToSegment(m.positions[v], body.at(j.upper), joint),
                                          distanceToSegment(m.positions[v], joint, body.at(j.end)));
            const Vec3 p = skinned(m, bent, v);
            const float after = std::min(distanceToSegment(p, upperBent, jointBent),
                                         distanceToSegment(p, jointBent, endBent));
            // Very close to the axis a tiny shift would change the ratio wildly, so only vertices
            // more than 1.5 cm away are judged. One that was 4 cm from the bone must stay more
            // than 1.6 cm from it.
            if (before > 0.015f) worst = std::min(worst, after / before);
        }
        // Asserted first because near is the divisor below, and a share taken from a handful of
        // vertices would prove little.
        ASSERT_GE(near, 20) << humanBoneName(j.lower);
        EXPECT_GT(static_cast<float>(blended) / near, 0.3f)
            << "weights blend across " << humanBoneName(j.lower);
        EXPECT_GT(worst, 0.4f) << "no collapse at " << humanBoneName(j.lower);
    }
}

TEST(PersonBody, SkeletonIsHumanoidOrderedAndScalesWithHeight) {
    PersonLook shortLook, tallLook;
    shortLook.height = 1.5f;
    tallLook.height = 1.8f;
    const PersonBody a = PersonBody::measure(shortLook), b = PersonBody::measure(tallLook);
    const Skeleton s = a.skeleton();
    ASSERT_EQ(s.size(), kHumanBoneCount);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        EXPECT_EQ(s.bones[static_cast<std::size_t>(i)].name, humanBoneName(humanBone(i)));
        // The root passes with a negative parent; every other bone must follow its parent, or
        // skinFor would multiply by a matrix not yet filled in.
        EXPECT_LT(s.bones[static_cast<std::size_t>(i)].parent, i);
        // The skeleton stores offsets between bones, so the position they add up to must match the
        // one that the body measured directly.
        EXPECT_NEAR(glm::length(s.bindPosition(i) - a.at(humanBone(i))), 0, 1e-5f);
    }
    // The shape scales as a whole: 1.8 m against 1.5 m puts the hips 1.2 times as high.
    EXPECT_NEAR(b.at(HumanBone::Hips).y / a.at(HumanBone::Hips).y, 1.8f / 1.5f, 1e-4f);
    // Proportions of a person: hands hang to mid-thigh, the head tops out at the height.
    EXPECT_LT(a.at(HumanBone::LeftHand).y, a.at(HumanBone::Hips).y);
    EXPECT_GT(a.at(HumanBone::LeftHand).y, a.at(HumanBone::LeftLowerLeg).y);
    // Left is negative x in the body's own space. Code that places things by side depends on this
    // sign.
    EXPECT_LT(a.at(HumanBone::LeftUpperArm).x, 0.0f);
}
