/*
 * Runs Detour queries and one Detour crowd per agent type, and keeps agent transforms in step with
 * the crowd. In a frame, beginFrame puts back the simulated poses, physicsStep moves the crowd and
 * writes new ones, and animate draws a blend of the last two. Transform versions tie these
 * together: a version other than the one last written here means that the game moved the object.
 * An agent is placed while its index_ is zero or more, and that index has a meaning only in the
 * crowd named by crowdType_.
 */
#include "engine/nav/navigation.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/nav/nav_internal.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 1024;
const Vec3 kPlaceExtents(2.0f, 4.0f, 2.0f);

}  // namespace

float NavPath::length() const {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
    return sum;
}

// --- the layers ------------------------------------------------------------------------------

Navigation::Impl::Layer::~Layer() {
    // The crowd and the query both work on the mesh held through data, which is a member and so
    // outlives this body.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}

Navigation::Impl::Impl() { std::fill(std::begin(areaCost), std::end(areaCost), 1.0f); }

Navigation::Impl::Layer* Navigation::Impl::layer(int type) const {
    auto it = layers.find(type);
    return it == layers.end() ? nullptr : it->second.get();
}

// Area costs are shifted by one: area 0 of this engine is area 1 in Detour, whose area 0 marks
// unwalkable ground. Results are shifted back when an area is read from a polygon.
dtQueryFilter Navigation::Impl::filter(std::uint32_t mask) const {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(mask & kAllNavAreas));
    f.setExcludeFlags(0);
    for (int a = 0; a < kNavAreaCount; ++a) f.setAreaCost(a + 1, areaCost[a]);
    return f;
}

// Agents in a crowd name their filter by slot, so agents with equal masks share one. Slots are
// handed out in order and are not given back while the crowd lives. When they run out, slot 0
// serves, which makeCrowd reserves for every area.
int Navigation::Impl::filterSlot(Layer& l, std::uint32_t mask) {
    for (std::size_t i = 0; i < l.filterMasks.size(); ++i)
        if (l.filterMasks[i] == mask) return static_cast<int>(i);
    if (l.filterMasks.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
        logWarning("navigation: more than {} area masks in one crowd; using every area",
                   DT_CROWD_MAX_QUERY_FILTER_TYPE);
        return 0;
    }
    const int slot = static_cast<int>(l.filterMasks.size());
    l.filterMasks.push_back(mask);
    *l.crowd->getEditableFilter(slot) = filter(mask);
    return slot;
}

// Needs l.data to be set. The crowd's size is fixed here, so a later change of maxAgents waits for
// the next mesh.
void Navigation::Impl::makeCrowd(Layer& l) {
    dtNavMesh* mesh = l.data->impl().mesh;
    l.query = dtAllocNavMeshQuery();
    l.query->init(mesh, kQueryNodes);
    l.crowd = dtAllocCrowd();
    // The largest agent radius the crowd is built for: a type radius of 0.8 gives 1.6, and one of
    // 0.3 is raised to 1.
    l.crowd->init(maxAgents, std::max(1.0f, 2.0f * l.data->agentType().radius), mesh);
    l.filterMasks.assign(1, kAllNavAreas);
    *l.crowd->getEditableFilter(0) = filter(kAllNavAreas);
    // Four grades of avoidance, from a quick look around to a careful one.
    dtObstacleAvoidanceParams p;
    // Starting from Detour's own values keeps the settings that the loop does not touch.
    std::memcpy(&p, l.crowd->getObstacleAvoidanceParams(0), sizeof p);
    const unsigned char grades[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = grades[i][0];
        p.adaptiveRings = grades[i][1];
        p.adaptiveDepth = grades[i][2];
        l.crowd->setObstacleAvoidanceParams(i, &p);
    }
}

// Returns 0 both when the query fails and when no polygon is near; onMesh is written only when one
// is found. half reaches that far to each side of p, so the box is twice its size.
dtPolyRef Navigation::Impl::nearest(const Layer& l, const Vec3& p, const Vec3& half, const dtQueryFilter& f,
                                    Vec3* onMesh) const {
    dtPolyRef ref = 0;
    float pt[3] = {p.x, p.y, p.z};
    const float ext[3] = {half.x, half.y, half.z};
    float out[3] = {p.x, p.y, p.z};
    if (dtStatusFailed(l.query->findNearestPoly(pt, ext, &f, &ref, out))) return 0;
    if (ref && onMesh) *onMesh = toVec(out);
    return ref;
}

// --- agents ----------------------------------------------------------------------------------

const dtCrowdAgent* Navigation::Impl::crowdAgent(const NavAgent& a) const {
    // The lookup goes by crowdType_, not agentType: the game may already have changed agentType
    // while the agent still sits in its old crowd.
    if (a.index_ < 0) return nullptr;
    Layer* l = layer(a.crowdType_);
    return l ? l->crowd->getAgent(a.index_) : nullptr;
}

void Navigation::Impl::sendParams(NavAgent& a, bool force) {
    if (a.index_ < 0) return;
    // Called for each placed agent in every step, so nothing is sent until a setting differs from
    // the last one sent.
    if (!force && a.sentSpeed_ == a.speed && a.sentAccel_ == a.acceleration && a.sentRadius_ == a.radius &&
        a.sentHeight_ == a.height && a.sentAvoidance_ == a.avoidance && a.sentMask_ == a.areaMask)
        return;
    // A placed agent has a layer, since removeNavMesh unplaces its agents before it erases the
    // layer; l is used below without a test.
    Layer* l = layer(a.crowdType_);
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance != NavAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // The grades set up in makeCrowd count from 0, so the first value after None picks grade
        // 0.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.avoidance) - 1);
    }
    p.separationWeight = 2.0f;
    // The area mask is recorded as sent even if filterSlot fell back to slot 0, so the warning
    // does not repeat in every step.
    p.queryFilterType = static_cast<unsigned char>(filterSlot(*l, a.areaMask));
    p.userData = &a;
    l->crowd->updateAgentParameters(a.index_, &p);
    a.sentSpeed_ = a.speed;
    a.sentAccel_ = a.acceleration;
    a.sentRadius_ = a.radius;
    a.sentHeight_ = a.height;
    a.sentAvoidance_ = a.avoidance;
    a.sentMask_ = a.areaMask;
}

// Snaps the point to the mesh, adds the agent to the crowd of its type, and sets up the state that
// the step relies on. False leaves the agent unplaced, and physicsStep tries again.
bool Navigation::Impl::place(NavAgent& a, const Vec3& at) {
    Layer* l = layer(a.agentType);
    if (!l || !isFinite(at)) return false;
    Vec3 onMesh(0);
    if (!nearest(*l, at, kPlaceExtents, filter(a.areaMask), &onMesh)) return false;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxSpeed = a.speed;
    p.maxAcceleration = a.acceleration;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    const int idx = l->crowd->addAgent(pos, &p);
    if (idx < 0) {
        // The crowd is full: wait (unplaced) and try again each step.
        if (!a.warnedFull_)
            logWarning("navigation: the crowd is full; '{}' waits for a place", a.gameObject().name);
        a.warnedFull_ = true;
        return false;
    }
    a.warnedFull_ = false;
    a.index_ = idx;
    a.crowdType_ = a.agentType;
    // Forced, because the sent values may match settings that went to an earlier crowd, while this
    // new crowd agent has no flags or filter yet.
    sendParams(a, true);
    // Both poses start equal, so animate does not blend from wherever the agent was before.
    a.cur_ = a.prev_ = onMesh;
    a.curRot_ = a.prevRot_ = a.transform().rotation();
    // Without this the next step would take the current transform for a teleport.
    a.writtenVersion_ = a.transform().version();
    a.remainingStep_ = ~std::uint64_t(0);
    // A path outlives the loss of a place: unplace leaves the destination alone, and it is asked
    // for again here. This must follow the setting of index_ and crowdType_, which request reads.
    if (a.hasPath_ && !a.stopped_) request(a);
    return true;
}

void Navigation::Impl::unplace(NavAgent& a) {
    if (a.index_ < 0) return;
    if (Layer* l = layer(a.crowdType_)) l->crowd->removeAgent(a.index_);
    a.index_ = -1;
    a.crowdType_ = -1;
}

// Sends the agent to destination_, which is replaced by the point found on the mesh. When no
// polygon is near, the destination and the arrival state stay as they were.
bool Navigation::Impl::request(NavAgent& a) {
    Layer* l = layer(a.crowdType_);
    if (!l || a.index_ < 0) return false;
    Vec3 onMesh(0);
    const dtQueryFilter f = filter(a.areaMask);
    dtPolyRef ref = nearest(*l, a.destination_, kPlaceExtents, f, &onMesh);
    // A second, wider look for destinations that lie well off the mesh. The small box goes first,
    // so that the common case searches fewer polygons.
    if (!ref) ref = nearest(*l, a.destination_, Vec3(10, 10, 10), f, &onMesh);
    if (!ref) return false;
    a.destination_ = onMesh;
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    a.arrived_ = false;
    a.remainingStep_ = ~std::uint64_t(0);
    return l->crowd->requestMoveTarget(a.index_, ref, pos);
}

// Writes the corners from the agent to its target, three floats each, so verts needs room for 3 *
// max. Returns the number of corners, or 0 when the agent is unplaced or has no corridor.
int Navigation::Impl::straightPath(const NavAgent& a, float* verts, int max) const {
    const dtCrowdAgent* ag = crowdAgent(a);
    Layer* l = layer(a.crowdType_);
    if (!ag || !l || ag->corridor.getPathCount() == 0) return 0;
    int n = 0;
    l->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                               ag->corridor.getPathCount(), verts, nullptr, nullptr, &n, max, 0);
    return n;
}

void Navigation::Impl::writePose(NavAgent& a, float dt) {
    const dtCrowdAgent* ag = crowdAgent(a);
    if (!ag) return;
    const Vec3 pos = toVec(ag->npos);
    // The last pose moves back before the new one is stored; animate blends between the two.
    a.prev_ = a.cur_;
    a.prevRot_ = a.curRot_;
    a.cur_ = pos;
    Transform& t = a.transform();
    a.curRot_ = t.rotation();
    const Vec3 vel = toVec(ag->vel);
    // Below a speed of 0.1 (0.01 squared) the direction is mostly noise, so the facing is kept.
    // Only level movement counts.
    if (a.updateRotation && vel.x * vel.x + vel.z * vel.z > 0.01f) {
        const float yaw = eulerAngles(a.curRot_).y;
        const float target = yawOf(Vec3(vel.x, 0, vel.z));
        // The turn is limited per step: an angularSpeed of 120 and a dt of 0.02 allow 2.4. Pitch
        // and roll are set to zero.
        a.curRot_ = euler(0, moveTowardsAngle(yaw, target, a.angularSpeed * dt), 0);
    }
    if (!a.updatePosition) return;
    t.setPositionAndRotation(pos + Vec3(0, a.baseOffset, 0), a.curRot_);
    // Recorded after the write, so that physicsStep can tell this change from one made by the
    // game.
    a.writtenVersion_ = t.version();
}

// --- the system ------------------------------------------------------------------------------

Navigation::Navigation() : impl_(std::make_unique<Impl>()) {}

// Agents may outlive the system, so their links to it are cut. The crowds are freed with impl_, so
// there is no need to remove agents one by one.
Navigation::~Navigation() {
    for (NavAgent* a : impl_->agents) {
        a->nav_ = nullptr;
        a->index_ = -1;
        a->registered_ = false;
    }
}

Navigation* Navigation::find() {
    if (!Runtime::exists()) return nullptr;
    return Runtime::get().findSystem<Navigation>();
}

// Unlike find, this adds the system when it is absent.
Navigation& Navigation::get() {
    if (Navigation* n = find()) return *n;
    return Runtime::get().addSystem(std::make_unique<Navigation>());
}

void Navigation::setNavMesh(NavMeshPtr mesh) {
    if (!mesh) return;
    const int type = mesh->agentType().id;
    // Comes before the new layer is stored, so that agents leave the old crowd while it still
    // exists; their indices mean nothing in the new one.
    removeNavMesh(type);
    auto l = std::make_unique<Impl::Layer>();
    l->data = std::move(mesh);
    impl_->makeCrowd(*l);
    impl_->layers[type] = std::move(l);
    for (NavAgent* a : impl_->agents)
        if (a->agentType == type && a->index_ < 0)
            impl_->place(*a, a->transform().position() - Vec3(0, a->baseOffset, 0));
}

void Navigation::removeNavMesh(int agentType) {
    Impl::Layer* l = impl_->layer(agentType);
    if (!l) return;
    // Agents must leave before the layer is erased, because unplace needs its crowd. They are
    // matched by crowdType_, which is the crowd they are really in.
    for (NavAgent* a : impl_->agents)
        if (a->crowdType_ == agentType) impl_->unplace(*a);
    impl_->layers.erase(agentType);
}

const NavMeshData* Navigation::navMesh(int agentType) const {
    Impl::Layer* l = impl_->layer(agentType);
    return l ? l->data.get() : nullptr;
}

// Takes the first layer anew on each pass, since removal invalidates iterators into the map.
void Navigation::clear() {
    while (!impl_->layers.empty()) removeNavMesh(impl_->layers.begin()->first);
}

void Navigation::setMaxAgents(int n) { impl_->maxAgents = std::max(1, n); }

void Navigation::setAreaCost(int area, float cost) {
    // Written as !(cost > 0) so that NaN is refused along with zero and negative costs.
    if (area < 0 || area >= kNavAreaCount || !(cost > 0)) return;
    impl_->areaCost[area] = cost;
    // Each crowd holds its own copies of the filters, so a new cost has to be written into them;
    // the queries build a filter per call and pick it up from areaCost.
    for (auto& [type, l] : impl_->layers)
        for (std::size_t i = 0; i < l->filterMasks.size(); ++i)
            l->crowd->getEditableFilter(static_cast<int>(i))->setAreaCost(area + 1, cost);
}

namespace {
/// A query with a non-finite point or distance has no answer, and never reaches Detour.
std::nullopt_t refusedQuery(const char* what) {
    logError("navigation: {} refused a non-finite input", what);
    return std::nullopt;
}
}  // namespace

std::optional<NavHit> Navigation::samplePosition(const Vec3& p, float maxDistance, std::uint32_t areaMask,
                                                 int agentType) const {
    if (!isFinite(p) || !std::isfinite(maxDistance)) return refusedQuery("samplePosition");
    Impl::Layer* l = impl_->layer(agentType);
    if (!l || !(maxDistance > 0)) return std::nullopt;
    Vec3 onMesh(0);
    const dtPolyRef ref = impl_->nearest(*l, p, Vec3(maxDistance), impl_->filter(areaMask), &onMesh);
    if (!ref) return std::nullopt;
    const float d = distance(p, onMesh);
    // The search box is a cube and reaches past the distance at its corners: with maxDistance 2, a
    // point 1.5 away on each axis is in the box but about 2.6 off, and is refused here.
    if (d > maxDistance) return std::nullopt;
    unsigned char area = 0;
    l->data->impl().mesh->getPolyArea(ref, &area);
    return NavHit{onMesh, kUp, d, std::max(0, area - 1)};
}

std::optional<Vec3> Navigation::randomPoint(const Vec3& center, float radius, Random& random,
                                            std::uint32_t areaMask, int agentType) const {
    if (!isFinite(center) || !std::isfinite(radius)) return refusedQuery("randomPoint");
    Impl::Layer* l = impl_->layer(agentType);
    if (!l || !(radius > 0)) return std::nullopt;
    const dtQueryFilter f = impl_->filter(areaMask);
    // Detour's own draw bounds the polygons it visits, not the point, so big polygons overshoot:
    // draw in the disc and keep the first draw that lands on the mesh.
    const Vec3 search(0.5f, std::max(2.0f, radius), 0.5f);
    for (int tries = 0; tries < 32; ++tries) {
        const Vec2 d = random.insideUnitCircle() * radius;
        Vec3 onMesh(0);
        if (!impl_->nearest(*l, center + Vec3(d.x, 0, d.y), search, f, &onMesh)) continue;
        // Only the level distance counts, so a point on a slope or another floor may be further
        // away than radius. The snap can also move a draw out of the disc, hence the test after
        // it.
        if (std::hypot(onMesh.x - center.x, onMesh.z - center.z) <= radius) return onMesh;
    }
    // All draws missed. The disc may still hold a little mesh, such as a narrow strip.
    return std::nullopt;
}

// Nothing is returned for a clear line, but also when the type has no mesh or Detour fails, so an
// empty result alone does not prove that the way is open.
std::optional<NavHit> Navigation::raycast(const Vec3& from, const Vec3& to, std::uint32_t areaMask,
                                          int agentType) const {
    if (!isFinite(from) || !isFinite(to)) return refusedQuery("raycast");
    Impl::Layer* l = impl_->layer(agentType);
    if (!l) return std::nullopt;
    const dtQueryFilter f = impl_->filter(areaMask);
    Vec3 start(0);
    const dtPolyRef ref = impl_->nearest(*l, from, kPlaceExtents, f, &start);
    if (!ref) return NavHit{from, kUp, 0, kNavAreaWalkable};  // off the mesh: stopped where it began
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {to.x, to.y, to.z};
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    if (dtStatusFailed(l->query->raycast(ref, s, e, &f, &t, normal, path, &n, kMaxPathPolys)))
        return std::nullopt;
    // Detour reports FLT_MAX when the ray reaches its end without meeting an edge.
    if (t == FLT_MAX) return std::nullopt;
    // t is the part of the way covered: from x = 0 towards x = 10, a t of 0.3 stops at x = 3. The
    // height is only a blend of both ends, so it is taken from the last polygon below.
    Vec3 at = start + (to - start) * t;
    if (n > 0) {
        float h = at.y;
        const float q[3] = {at.x, at.y, at.z};
        if (dtStatusSucceed(l->query->getPolyHeight(path[n - 1], q, &h))) at.y = h;
    }
    unsigned char area = 0;
    if (n > 0) l->data->impl().mesh->getPolyArea(path[n - 1], &area);
    // The distance is measured level, leaving out any climb.
    return NavHit{at, toVec(normal), distance(Vec3(start.x, 0, start.z), Vec3(at.x, 0, at.z)),
                  std::max(0, area - 1)};
}

NavPath Navigation::calculatePath(const Vec3& from, const Vec3& to, std::uint32_t areaMask,
                                  int agentType) const {
    NavPath out;
    Impl::Layer* l = impl_->layer(agentType);
    if (!l || !isFinite(from) || !isFinite(to)) return out;
    const dtQueryFilter f = impl_->filter(areaMask);
    Vec3 start(0), end(0);
    const dtPolyRef a = impl_->nearest(*l, from, kPlaceExtents, f, &start);
    const dtPolyRef b = impl_->nearest(*l, to, kPlaceExtents, f, &end);
    // Either end off the mesh leaves the result as it began: Invalid, with no corners.
    if (!a || !b) return out;
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    const dtStatus st = l->query->findPath(a, b, s, e, &f, path, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return out;
    // Detour succeeds even when the goal cannot be reached, and hands back a path towards the
    // closest polygon it found. The last polygon tells the two cases apart; the status also covers
    // a search that was cut short.
    bool partial = path[n - 1] != b || dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (path[n - 1] != b) {
        // Unreachable: end at the point of the last polygon nearest the goal.
        float c[3];
        if (dtStatusSucceed(l->query->closestPointOnPoly(path[n - 1], e, c, nullptr)))
            std::memcpy(e, c, sizeof c);
    }
    std::vector<float> verts(kMaxPathPolys * 3);
    int nc = 0;
    // Turns the chain of polygons into corner points, pulled tight like a string. The buffer holds
    // kMaxPathPolys corners of three floats.
    l->query->findStraightPath(s, e, path, n, verts.data(), nullptr, nullptr, &nc, kMaxPathPolys, 0);
    for (int i = 0; i < nc; ++i) out.corners.push_back(toVec(&verts[static_cast<std::size_t>(i) * 3]));
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out;
}

int Navigation::agentCount() const {
    int n = 0;
    for (NavAgent* a : impl_->agents) n += a->index_ >= 0 ? 1 : 0;
    return n;
}

// Takes back the blended pose that animate drew, so that game code and the next step start from
// the simulated one.
void Navigation::beginFrame() {
    for (NavAgent* a : impl_->agents) {
        if (!a->drawn_) continue;
        a->drawn_ = false;
        Transform& t = a->transform();
        // The game moved the object after it was drawn. Its pose is kept, and physicsStep will see
        // it as a teleport.
        if (t.version() != a->drawnVersion_) continue;
        t.setPositionAndRotation(a->cur_ + Vec3(0, a->baseOffset, 0), a->curRot_);
        a->writtenVersion_ = t.version();
    }
}

void Navigation::physicsStep(float dt) {
    if (!(dt > 0)) return;
    Impl& m = *impl_;
    // Kept for animate, which has to know how long a step is.
    m.fixedDt = dt;
    if (m.layers.empty()) return;
    for (NavAgent* a : m.agents) {
        Transform& t = a->transform();
        // Agents without a place try again in every step. One that gets a place is moved by the
        // crowd update below in this same step.
        if (a->index_ < 0) {
            m.place(*a, t.position() - Vec3(0, a->baseOffset, 0));
            continue;
        }
        if (a->updatePosition && t.version() != a->writtenVersion_) {
            // Moved by the game: a teleport.
            if (!isFinite(t.position())) {
                logError("navigation: refused a non-finite position for '{}'", a->gameObject().name);
                t.setPosition(a->cur_ + Vec3(0, a->baseOffset, 0));
                a->writtenVersion_ = t.version();
            } else if (!a->warp(t.position() - Vec3(0, a->baseOffset, 0))) {
                m.unplace(*a);  // off the mesh: it waits there until it is moved back
                continue;
            }
        }
        // The type was changed while placed. The agent leaves its old crowd now and is placed in
        // the new one at the next step.
        if (a->agentType != a->crowdType_) {
            m.unplace(*a);
            continue;
        }
        m.sendParams(*a, false);
    }
    // Runs after every agent's settings and teleports are in, so that the crowds steer by current
    // data.
    for (auto& [type, l] : m.layers) l->crowd->update(dt, nullptr);
    ++m.stepCount;
    ++m.stepsThisFrame;
    for (NavAgent* a : m.agents) {
        const dtCrowdAgent* ag = m.crowdAgent(*a);
        if (!ag) continue;
        // Detour gave up on the target; dropping the path also keeps place from asking for it
        // again.
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) a->hasPath_ = false;
        if (a->hasPath_ && !a->arrived_ && !a->stopped_ && !a->pathPending()) {
            // The crowd never stops by itself: brake so as to halt at the stopping distance.
            const float v = length(toVec(ag->vel));
            // The distance needed to stop, v * v / (2 * a): speed 4 and acceleration 8 need 1, so
            // with a stoppingDistance of 0.5 the braking starts 1.5 before the end.
            const float braking = a->acceleration > 0 ? v * v / (2 * a->acceleration) : 0;
            if (a->remainingDistance() <= std::max(a->stoppingDistance, 0.05f) + braking) {
                a->arrived_ = true;
                const float zero[3] = {0, 0, 0};
                // A wish for zero velocity replaces the move target, and the crowd slows the agent
                // within its acceleration. arrived_ keeps this from being sent again in each step.
                m.layer(a->crowdType_)->crowd->requestMoveVelocity(a->index_, zero);
            }
        }
        m.writePose(*a, dt);
    }
}

void Navigation::animate(float dt) {
    Impl& m = *impl_;
    // Collects the frame time not yet covered by steps: a frame of 0.05 with two steps of 0.02
    // leaves 0.01, which is an alpha of 0.5. Agents are thus drawn up to one step behind the
    // simulation.
    m.drawAccumulator += dt - m.fixedDt * static_cast<float>(m.stepsThisFrame);
    m.stepsThisFrame = 0;
    // The clamp keeps alpha between 0 and 1, so agents are never drawn beyond their last simulated
    // pose.
    m.drawAccumulator = std::clamp(m.drawAccumulator, 0.0f, m.fixedDt);
    const float alpha = m.fixedDt > 0 ? m.drawAccumulator / m.fixedDt : 1.0f;
    for (NavAgent* a : m.agents) {
        if (a->index_ < 0 || !a->updatePosition) continue;
        Transform& t = a->transform();
        // Moved by the game since the step: drawing would overwrite the move before physicsStep
        // could see it.
        if (t.version() != a->writtenVersion_) continue;
        if (a->prev_ == a->cur_ && a->prevRot_ == a->curRot_) continue;
        t.setPositionAndRotation(glm::mix(a->prev_, a->cur_, alpha) + Vec3(0, a->baseOffset, 0),
                                 glm::slerp(a->prevRot_, a->curRot_, alpha));
        // writtenVersion_ is left alone on purpose: beginFrame must restore the pose before the
        // next step, or this write would count as a teleport.
        a->drawnVersion_ = t.version();
        a->drawn_ = true;
    }
}

// Drops the meshes of every agent type, whichever scene is unloading.
void Navigation::sceneUnloading(Scene&) { clear(); }

// Mixes in the position and velocity of each placed agent. The result depends on the order of the
// agents and on exact bits, so even 0 and -0 differ.
void Navigation::hashState(std::uint64_t& h) const {
    auto mix = [&h](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (NavAgent* a : impl_->agents)
        if (const dtCrowdAgent* ag = impl_->crowdAgent(*a))
            for (int i = 0; i < 3; ++i) {
                mix(ag->npos[i]);
                mix(ag->vel[i]);
            }
}

}  // namespace engine
