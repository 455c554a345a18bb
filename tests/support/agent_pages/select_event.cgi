<html><head><title>Select Event</title></head><body>
<form name="events" method="post" action="/set/events">
<div><input type="radio" name="$ev_ckbx00" value="1" checked><input type="radio" name="$ev_ckbx00" value="0"></div>
<div><input type="radio" name="$ev_ckbx02" value="1"><input type="radio" name="$ev_ckbx02" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx03" value="1" checked><input type="radio" name="$ev_ckbx03" value="0"></div>
<div><input type="radio" name="$ev_ckbx04" value="1"><input type="radio" name="$ev_ckbx04" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx05" value="1" checked><input type="radio" name="$ev_ckbx05" value="0"></div>
<div><input type="radio" name="$ev_ckbx06" value="1"><input type="radio" name="$ev_ckbx06" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx07" value="1" checked><input type="radio" name="$ev_ckbx07" value="0"></div>
<div><input type="radio" name="$ev_ckbx01" value="1"><input type="radio" name="$ev_ckbx01" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx08" value="1" checked><input type="radio" name="$ev_ckbx08" value="0"></div>
<div><input type="radio" name="$ev_ckbx09" value="1"><input type="radio" name="$ev_ckbx09" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx10" value="1" checked><input type="radio" name="$ev_ckbx10" value="0"></div>
<div><input type="radio" name="$EV_CKBX31" value="1"><input type="radio" name="$EV_CKBX31" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx11" value="1" checked><input type="radio" name="$ev_ckbx11" value="0"></div>
<div><input type="radio" name="$ev_ckbx15" value="1"><input type="radio" name="$ev_ckbx15" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx16" value="1" checked><input type="radio" name="$ev_ckbx16" value="0"></div>
<div><input type="radio" name="$ev_ckbx17" value="1"><input type="radio" name="$ev_ckbx17" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx18" value="1" checked><input type="radio" name="$ev_ckbx18" value="0"></div>
<div><input type="radio" name="$ev_ckbx19" value="1"><input type="radio" name="$ev_ckbx19" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx20" value="1" checked><input type="radio" name="$ev_ckbx20" value="0"></div>
<div><input type="radio" name="$ev_ckbx21" value="1"><input type="radio" name="$ev_ckbx21" value="0" checked></div>
<div><input type="radio" name="$ev_ckbx22" value="1" checked><input type="radio" name="$ev_ckbx22" value="0"></div>
<div><input type="radio" name="$ev_ckbx12" value="1" checked><input type="radio" name="$ev_ckbx12" value="0"></div>
<div><input type="radio" name="$ev_ckbx13" value="1" checked><input type="radio" name="$ev_ckbx13" value="0"></div>
<div><input type="radio" name="$ev_ckbx14" value="1" checked><input type="radio" name="$ev_ckbx14" value="0"></div>
<input type="checkbox" name="$ev_ckbx00" value="7" checked>
<input type="hidden" name="$ev_ckbx02" value="7">
</form></body></html>
