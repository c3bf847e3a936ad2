#pragma once
/// The player's own shop: bought and named once, stocked with goods placed on its "Shop"
/// surfaces, opened and closed by a switch. While it is open a chance roll every `WaitTimer`
/// seconds, weighted by how many customers were served rather than lost, brings one customer to
/// the counter wanting one item of the stock; the player or a hired agent sells it into the
/// till, or the customer leaves after `_madTimer` seconds. The till is emptied into the wallet at
/// the cashier. A save participant: ownership, name, till, counts and a working agent's time last.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "game/city/shop/function_timer.hpp"
#include "game/core/save/i_data_persistance.hpp"

namespace engine {
class Template;
class AudioSource;
namespace ui {
class Label;
class Button;
class ImageView;
class InputField;
}  // namespace ui
}  // namespace engine
namespace facilities::popups {
class NotificationHelper;
}
class ProductHolder;
class PlayerDatas;
class VantorMissionManager;
class SpNpcManager;

/// One piece of stock: the placed goods object and the key it was added under.
struct ShopProducts {
    engine::Ref<ProductHolder> Holder;
    std::string Prefab_ID;
};

/// The one spot where a customer stands.
struct CustomerLocation {
    engine::Ref<engine::GameObject> location;
    bool isFilled = false;
};

/// A hireable agent.
struct ShopAgents {
    std::string AgentName;
    engine::TexturePtr ProfileID;
    std::string CV;
    /// Paid from the wallet when the work ends.
    int Salary = 0;
    /// Seconds the agent works (200 to 1000).
    int Duration = 300;
    /// Seconds the agent takes to sell to a customer (1 to 10).
    float SellingTimes = 3;
    const engine::Template* AgentPrefab = nullptr;
};

/// The counter: element 0 of `locations` is where the wanted item is shown.
class ShopSimulatorTable : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> locations;
};

class ShopSimulator : public engine::Component, public iDataPersistance {
public:
    /// A leaving customer is removed instead of walking away.
    bool OptimizeMODE = false;
    std::string SidePanelID = "SideNotification";
    std::string Tutotrial = "ButtonAlertPhoto";
    engine::Ref<VantorMissionManager> vantorMissionManager;
    engine::Ref<facilities::popups::NotificationHelper> notificationHelperComponent;
    engine::TexturePtr Good, Bad, shoptut1;
    /// Receives the shop name.
    engine::Ref<PlayerDatas> player;
    /// The crowd: its pedestrian templates are the customers, and a customer who leaves joins it.
    engine::Ref<SpNpcManager> npcManager;
    /// Customer figures when there is no crowd, one picked at random per visit.
    std::vector<const engine::Template*> customerPrefabs;
    /// Where a customer who leaves walks off to when there is no crowd to join.
    engine::Ref<engine::GameObject> customerExit;
    /// Hireable agents; only element 0 is hired.
    std::vector<ShopAgents> agents;
    engine::Ref<engine::GameObject> agentLocation;
    /// Element 0 shown while the shop is not owned, element 1 while it is.
    std::vector<engine::Ref<engine::GameObject>> checkPoints;
    engine::Ref<engine::GameObject> buyShopPanelUIPrimary;
    engine::Ref<engine::GameObject> setupPanel;
    /// Fill shows the agent's time left; its parent is shown while an agent works.
    engine::Ref<engine::ui::ImageView> agentCooldownUI;
    engine::Ref<engine::ui::InputField> shopNameInput;
    engine::Ref<engine::ui::Button> hireAgentButton;
    engine::Ref<engine::ui::Button> shopToggleButton;
    /// Element 0: the customer panel; element 1: the hire panel.
    std::vector<engine::Ref<engine::GameObject>> panels;
    engine::Ref<engine::ui::Label> t_totalCustomer, t_money, t_status, t_shopname;
    engine::Ref<engine::ui::ImageView> productIcon;
    engine::Ref<engine::ui::Label> t_productName, t_price;
    engine::Ref<ShopSimulatorTable> _Table;
    /// The stock.
    std::vector<ShopProducts> products;
    CustomerLocation customerLocations;
    int CurrentCustomer = 0;
    int MaxCustomer = 2;
    /// Seconds between chance rolls.
    int WaitTimer = 2;
    /// Scale of the item shown on the counter.
    float prductSize = 0.7f;
    /// The customer present, or none.
    engine::Ref<engine::GameObject> spawnedOBJ;
    /// Arrival, sale and rejection sound.
    engine::AudioClip reactSFX;
    /// Seconds a customer waits before leaving.
    int _madTimer = 20;
    /// Acceptance percentage used by the roll.
    float percentage = 100;
    engine::Ref<engine::AudioSource> audioSource;
    /// The copy shown on the counter.
    engine::Ref<ProductHolder> shocaseProduct;
    /// Index in `products` of the wanted item when it was shown; -1 after a sale.
    int _selID = 0;
    /// The till.
    int _shopMoney = 0;
    int _totalReject = 0;
    int _totalCustomer = 0;
    /// Price of the current sale.
    int _priceC = 0;
    /// Open for customers; every load starts closed.
    bool shopIsOn = false;
    bool ownShop = false;
    std::string _shopName = "Supermarket";
    engine::Ref<engine::ui::Label> agentStatusTmp;
    /// Working agent's index; -1 none.
    int agentID = -1;
    /// The working agent; none when no agent works.
    const ShopAgents* currentlyWorkingAgent = nullptr;
    engine::SequenceId autoCoroutine = 0, agentCoroutine = 0;
    engine::Ref<engine::GameObject> agentOBJ;
    FunctionTimerPtr functionTimer;
    /// The agent's time left in seconds.
    float remainingTime = 0;
    /// Seconds from night or day to its notice.
    float notificationDelay = 7;
    std::string StyleID = "Top";
    std::string Text1, Text2;

    // --- stock ---------------------------------------------------------------------------
    /// Appends the holder to the stock under its goods' key.
    void AddProducts(ProductHolder& _holder);
    /// Removes the first stock entry with that key (exact); true when one was removed.
    bool Remove(const std::string& key);
    /// Removes the entry of that very object; true when it had one.
    bool RemoveHolder(const ProductHolder& holder);
    /// The object of the first stock entry with that key, or null.
    engine::GameObject* RequestPrefab(const std::string& Prefab_ID) const;

    // --- controls ------------------------------------------------------------------------
    /// Sells the shown item into the till; nothing without a customer.
    void SellProduct();
    /// Sends the customer away unserved; nothing without a customer.
    void Reject();
    void ShopToggle();
    void BuyShop();
    /// Buys the shop under the typed name for 1200 of the wallet.
    void SetupShop();
    void CancelShopBuy();
    void HireAgent(int id);
    void HirePanel();
    void HirePanelHide();
    /// Ends the agent's work and pays his salary, once; also the agent timer's action.
    void FiredAgent();
    /// Empties the till into the wallet.
    void CheckCashier();
    /// Writes the counters, the switch and the customer panel.
    void RefreshUI();

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    engine::Sequence customerLoop();
    engine::Sequence leaveTimer(float seconds);
    engine::Sequence agentSale(float seconds);
    engine::Sequence notice(bool night);
    void bringCustomer();
    void showItem();
    void customerLeaves();
    void setupAgent(bool fromSave);
    void showCheckpoints();
    void popup(const std::string& style, const std::string& title, const std::string& text,
               const engine::TexturePtr& picture);
    void react();
    const ShopProducts* shown() const;
    /// The shelf object of the item on the counter.
    engine::Ref<ProductHolder> shownHolder_;
};
