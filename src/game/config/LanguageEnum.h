/*
 * Defines the text keys in one macro list, from which both the enum below and the name table in
 * LanguageEnum.cpp are generated, so a key's number and its name can't drift apart. A new key
 * needs just one more X(name) entry; the count and the name table follow by themselves.
 * LanguageManager matches the entries of a language file to keys by exact, case-sensitive name.
 * Renaming a key therefore cuts it off from its texts until the language files carry the new name
 * too.
 */
#pragma once
// The text keys, numbered from 0 in this order. A key's text is looked up by the key's name.
#include <cstdint>
#include <optional>
#include <string_view>

// X(name) for every key, in value order.
#define LANGUAGE_ENUM_KEYS(X) \
    X(Money_Multiple) X(Money_Symbol) X(Module_Setting_TermOfUs2) X(Main_CardTip) \
    X(GetMoreCards_ChanceLeft) X(Drawphone_Rule) X(CashHelp_Rule) X(Module_Giveaways_RewardDes_Amazon) \
    X(Back_Title) X(Game_Ballsleft) X(DrawBox_Title) X(GameHelp_Title) \
    X(CASH_OUT) X(CLAIM) X(Slots_ClaimMore) X(CLAIMED) \
    X(DrawPhone_Title1) X(GameHelp_Tip) X(Module_Loading_ContactUs) X(Module_Setting_ContactUs) \
    X(CONTINUE) X(Task_Title) X(GameHelp_Bingo3) X(CashoutTask_CashPanelTip) \
    X(GameHelp_Bingo4) X(FREE) X(Game_GameOver) X(DrawBox_GetKeys) \
    X(GetMoreCards_Tip) X(GetMoreCards_Title) X(GetMoreKeys_Title) X(DrawPhone_GiftList) \
    X(Menu_Phone) X(GO) X(Loading_GoogleTip) X(CashHelp_INSTRUCTIONS) \
    X(Slots_BallTip) X(Back_LEAVE) X(Module_ADMask_Loading) X(DrawPhone_LuckySpin) \
    X(Main_NextCard) X(No_Thanks) X(Tip_CashoutNotEnough) X(Tip_CashoutNotEnough2) \
    X(OK) X(GameOver_PlayAgain) X(Tip_LockTask) X(Main_PlayTip) \
    X(Game_Ready) X(DrawPhone_Title2) X(DrawPhone_Refresh) X(REWARDS) \
    X(RULES) X(Module_Giveaways_RewardDes_SonyTV) X(Module_Giveaways_RewardDes_iPad) X(Module_Giveaways_RewardDes_ChanelLipstick) \
    X(Module_Giveaways_GetRewardPanel_Title) X(Module_Giveaways_RewardDes_DysonHairDryer) X(Module_Giveaways_RewardDes_GucciPerfume) X(Module_Giveaways_RewardDes_LV_Bag) \
    X(Module_Giveaways_RewardDes_Macbook) X(Module_Giveaways_RewardDes_Switch) X(Module_Giveaways_RewardDes_PhilipsCoffeeMachine) X(Module_Giveaways_RewardDes_SamsungPhone) \
    X(Module_Giveaways_RewardDes_Gold) X(Module_Giveaways_RewardDes_Key) X(Module_Giveaways_RewardDes_GameCard) X(CashFragment) \
    X(Spin) X(Back_STAY) X(GameHelp_Bingo1) X(GameHelp_Bingo2) \
    X(Rateus_Tip) X(Menu_Task) X(Module_Setting_TermOfUs) X(Module_Setting_TermOfUs1) \
    X(Tip_NoChanceToGetTicket) X(Module_Setting_Withdraw) X(Slots_NormalTip) X(Back_Tip) \
    X(Guide_ExtraPropGuide) X(Clear_Scratch_Title) X(Clear_Wheel_Title) X(Clear_Wheel_Remaining) \
    X(Setting_Title) X(Sound) X(Music) X(Module_ADMask_Tips) \
    X(Module_Loading_Loading) X(NewRedeem_Page_Text1) X(NewRedeem_Page_Text2) X(NewRedeem_Page_Text3) \
    X(NewRedeem_Page_Text4) X(NewRedeem_Page_Text5) X(NewRedeem_Page_Text6) X(NewRedeem_Page_Text7) \
    X(NewRedeem_Page_Text8) X(NewRedeem_Page_Text11) X(NewRedeem_Page_Text12) X(NewRedeem_Page_Text13) \
    X(NewRedeem_Page_Text14) X(NewRedeem_Page_Text15) X(NewRedeem_Page_Text16) X(NewRedeem_Page_Text17) \
    X(NewRedeem_Page_Text18) X(NewRedeem_Page_Text19) X(NewRedeem_Page_Text20) X(NewRedeem_Page_Text21) \
    X(NewRedeem_Task_Text1) X(NewRedeem_Task_Text2) X(NewRedeem_Task_Text8) X(NewRedeem_Task_Text10) \
    X(NewRedeem_Task_Text11) X(NewRedeem_Task_Text12) X(NewRedeem_Task_Text13) X(NewRedeem_Task_Text14) \
    X(NewRedeem_Task_Text15) X(NewRedeem_Task_Text3) X(NewRedeem_Task_Text4) X(NewRedeem_Task_Text7) \
    X(NewRedeem_Task_Text9) X(NewRedeem_Task_Text16) X(NewRedeem_Task_Text17) X(NewRedeem_Task_Text18) \
    X(NewRedeem_Task_Text19) X(NewRedeem_Task_Text20) X(NewRedeem_Task_Button) X(NewRedeem_Task_Button1) \
    X(NewRedeem_Task_Button2) X(NewRedeem_Task_Button3) X(Newbie_Guide_Text1) X(Newbie_Guide_Text2) \
    X(GetMoney_Window_Text2) X(GetMoney_Window_Text3) X(GetMoney_Window_Text4) X(GetMoney_Window_Text5) \
    X(GetMoney_Window_Text6) X(GetMoney_Window_Text7) X(scratch_tip_text) X(big_price) \
    X(wallet_value) X(new_player_task) X(account_err_tips) X(gem) \
    X(cash) X(login_task) X(ExtraRewardTip_ExtraGold_tip) X(ExtraRewardTip_TribleReward_tip) \
    X(ExtraRewardTip_ExtraGold) X(ExtraRewardTip_Star) X(ExtraRewardTip_Star_tip) X(ExtraRewardTip_TribleReward) \
    X(Task_Des_PlayGame) X(Task_Des_PlayLuckySpin) X(Task_Des_PlayWheel) X(Good_Reputation_Tips) \
    X(Good_Reputation_Btn1) X(Good_Reputation_Btn2) X(Good_Reputation_Tips2) X(Claim_Half) \
    X(Get_Cash_Up_To) X(Get_Amazon_Des) X(More_Claim) X(Wall_Title) \
    X(Wall_Des) X(Cash_Not_Enough) X(Gold_Not_Enough) X(Get_Token_Title) \
    X(Get_Token_Des) X(Shake_Title) X(Shake_Des) X(Slot_Note_Title) \
    X(Slot_Note_Des) X(Slot_Note_Text1) X(Slot_Note_Text2) X(Slot_Note_Text3) \
    X(Slot_Note_10001) X(Slot_Note_10002) X(Slot_Note_10003) X(Slot_Note_10004) \
    X(Slot_Note_80001) X(Slot_Note_80002) X(Slot_Note_80003) X(Slot_Note_20001) \
    X(Slot_Note_20002) X(Slot_Note_20003) X(Slot_Note_20004) X(Slot_Note_20005) \
    X(Slot_Note_60001) X(Slot_Note_10005) X(Slot_Note_80004) X(Slot_Note_80005) \
    X(Slot_Note_70001) X(Slot_Note_30000) X(Slot_Note_50001) X(Slot_Note_40001) \
    X(Icon_Text) X(Shop_Title) X(Buy) X(Use) \
    X(Scratch_Title) X(Scratch_Des) X(Social_Btn_Text) X(Social_Des) \
    X(Slot_Note_90001) X(Collect) X(Scratch) X(WallTime) \
    X(ShakePower) X(TokenLimit) X(UpInfo_level) X(Pig_Title) \
    X(Pig_Des) X(Pig_Full) X(CanGetCash_Tips) X(WallGuide_Tip) \
    X(task_des) X(task_tip2) X(task_tip3) X(task_tip1) \
    X(cashout_task_tips) X(cashout_review_tips) X(task_btn_text) X(task_des_ok) \
    X(cashout_need_gem) X(cashout_review_ok) X(time_left) X(task_btn_text2) \
    X(task3_title) X(day) X(redeem) X(cashout_fail_des) \
    X(restart) X(cashout_task1_des) X(cashout_review1_des) X(cashout_review2_des) \
    X(cashout_review3_des) X(cashout_task2_des) X(cashout_task3_des) X(Menu_DrawTitle) \
    X(StartBetting_Title) X(StartBetting_Tip) X(StartBetting_Close) X(StartBetting_Title_1) \
    X(StartBetting_Tip_1) X(RankCard_Title) X(RankCard_EndsIn) X(RankCard_Des_1) \
    X(RankCard_Des_2) X(RankList_Title) X(RankList_Me) X(RankGetInfo_Title) \
    X(RankGetInfo_Tip) X(GetToken_Tip_New) X(GetToken_Tip_1_New) X(GetToken_Plus) \
    X(pre_task_des1) X(pre_task_des2) X(pre_task_state_text) X(cashout_tips1) \
    X(cashout_tips2) X(cash_remaining_tips1) X(cash_remaining_tips2) X(cash_remaining_tips3) \
    X(bp_cashout_task) X(countdown_tips1) X(back_to_game) X(new_cashout_task1) \
    X(new_cashout_task2) X(new_player_get_cash_des) X(total_withdraw) X(history) \
    X(edit_btn_text) X(choose_cashout_mode) X(cancel) X(confirm) \
    X(cur_cash_text) X(new_cashout_title) X(new_gold_cashout_des) X(exchange_title) \
    X(exchange_des) X(exchange_btn_text) X(exchange_btn_text2) X(payment_time) \
    X(cashout_task_rank) X(cashout_task_rank_tips) X(five_cash_title) X(amazon_cashout_task_tip) \
    X(guide_tips2) X(Game_Level) X(Level_Up) X(SlotAgain_Title) \
    X(SlotAgain_Tip) X(GetToken_Title) X(GetToken_Tip) X(GetToken_Tip_1) \
    X(ThreeBox_Claim) X(Task_Tip_1) X(Task_Tip_2) X(Task_Tip_3) \
    X(Task_Tip_4) X(Task_Tip_5) X(Task_Tip_6) X(Task_Tip_7) \
    X(CrazyTime_Title) X(lucky_cash_des) X(CrazyTime_Tip) X(exit_tips) \
    X(coins_btn_text) X(get_cash_title) X(Start_Guide_1) X(Start_Guide_2) \
    X(Start_Guide_3) X(Start_Guide_4) X(once_more) X(pre_co_btn_text) \
    X(pre_co_title) X(pre_co_lable1) X(pre_co_lable2) X(pre_co_lable3) \
    X(pre_co_des1) X(pre_co_des2) X(pre_co_des3) X(co_wait_des) \
    X(co_lable1) X(co_lable2) X(co_revise) X(co_balance) \
    X(co2_title) X(co_wait_title) X(co_wait_des1) X(co_wait_des2) \
    X(co_history_des) X(new_task_des) X(co_new_des1) X(co_new_des2) \
    X(co_new_des3) X(gdpr_btn_text) X(Loading_Slogan) X(Giveaways_Fragments) \
    X(Jackpot_Grand) X(Jackpot_Major) X(Jackpot_Mini) X(GetToken_Thanks) \
    X(save_failed_tips) \
    X(Scratch_Unlock) X(account_format_tips) X(co_history_empty)

// The members have no explicit values, so their place in the list numbers them: Money_Multiple is
// 0, Money_Symbol 1, Module_Setting_TermOfUs2 2. An entry inserted in the middle moves every later
// key up by one. Text lookup goes by name and doesn't notice, but a number kept outside the
// program would then mean another key, so the end of the list is the place for additions. A name
// entered twice doesn't compile. The fixed int32_t type can also hold numbers that are no key,
// which is why LanguageEnumName checks the range.
enum class LanguageEnum : int32_t {
// Turns X(CLAIM) into the member "CLAIM,", while the matching macro in LanguageEnum.cpp makes the
// string "CLAIM" of it. It is undefined right after use so that it doesn't leak into the files
// that include this header. The keys include short words such as OK, GO and FREE: if a header
// included earlier defines a macro of that name, the member here is replaced by the macro's value,
// whereas the string keeps its spelling.
#define LANGUAGE_ENUM_MEMBER(name) name,
    // Expands to all keys in list order, each with its comma, so LanguageEnumCount can follow
    // directly as the next member. The backslashes join the list into one logical line: an entry
    // line without one ends the list early, and a // comment inside would swallow the entries
    // after it. Only the last line of the list goes without a backslash.
    LANGUAGE_ENUM_KEYS(LANGUAGE_ENUM_MEMBER)
#undef LANGUAGE_ENUM_MEMBER
    LanguageEnumCount,
};

// The count equals the number of keys because LanguageEnumCount stands after the last one: three
// keys would have the values 0, 1 and 2 and the count 3. It sizes the name table and bounds the
// check in LanguageEnumName, so it must stay the last member. It is not a key itself:
// LanguageComponent::Entry starts with it to mean that no key was chosen, and its name is empty.
inline constexpr int kLanguageEnumCount = static_cast<int>(LanguageEnum::LanguageEnumCount);

// The key's name ("CLAIM"); "" outside the keys.
std::string_view LanguageEnumName(LanguageEnum key);
// The key with exactly this name; none for any other text.
std::optional<LanguageEnum> LanguageEnumFromName(std::string_view name);
